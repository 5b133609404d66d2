// Reading an FBX file with assimp: node tree, skeleton, meshes and takes, converted to engine space.
#include "HostFbx/HostFbxReader.h"

#include "HostFbxAnimationSampler.h"
#include "HostFbxMetadata.h"
#include "HostFbxSceneGraph.h"
#include "HostOnly/StringConversion.h"
#include "Misc/Paths.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace
{
	using namespace HostFbx::Private;

	/** Skin clusters of every mesh: bone name to number of weights. */
	TMap<FName, int32> CollectSkinClusters(const aiScene& Scene)
	{
		TMap<FName, int32> Clusters;
		for (uint32 MeshIndex = 0; MeshIndex < Scene.mNumMeshes; ++MeshIndex)
		{
			const aiMesh* Mesh = Scene.mMeshes[MeshIndex];
			if (Mesh == nullptr)
			{
				continue;
			}
			for (uint32 BoneIndex = 0; BoneIndex < Mesh->mNumBones; ++BoneIndex)
			{
				if (const aiBone* Bone = Mesh->mBones[BoneIndex])
				{
					Clusters.FindOrAdd(FName(UTF8_TO_TCHAR(Bone->mName.C_Str()))) += (int32)Bone->mNumWeights;
				}
			}
		}
		return Clusters;
	}

	/** Names of the nodes the takes animate. */
	TSet<FName> CollectAnimatedNodes(const aiScene& Scene)
	{
		TSet<FName> Names;
		for (uint32 AnimIndex = 0; AnimIndex < Scene.mNumAnimations; ++AnimIndex)
		{
			const aiAnimation* Animation = Scene.mAnimations[AnimIndex];
			for (uint32 Channel = 0; Animation != nullptr && Channel < Animation->mNumChannels; ++Channel)
			{
				if (Animation->mChannels[Channel] != nullptr)
				{
					Names.Add(FName(UTF8_TO_TCHAR(Animation->mChannels[Channel]->mNodeName.C_Str())));
				}
			}
		}
		return Names;
	}

	void ReadBones(FSceneGraph& Graph, const TMap<FName, int32>& Clusters, const FHostFbxAxisSystem& Axes, TArray<FHostFbxBone>& OutBones)
	{
		for (int32 NodeIndex = 0; NodeIndex < Graph.Nodes.Num(); ++NodeIndex)
		{
			FSceneNode& Node = Graph.Nodes[NodeIndex];
			if (!Node.bIsBone)
			{
				continue;
			}
			const int32 ParentNode = Graph.FindParentBoneNode(NodeIndex);
			FHostFbxBone& Bone = OutBones.AddDefaulted_GetRef();
			Bone.Name = Node.Name;
			Bone.ParentIndex = ParentNode == INDEX_NONE ? INDEX_NONE : Graph.Nodes[ParentNode].BoneIndex;
			// Relative to the parent bone through any non-bone nodes between them; the root bone
			// takes the nodes above the skeleton (scene root, armature) with it.
			const FMatrix Relative = ParentNode == INDEX_NONE ? Node.Global : Node.Global * Graph.Nodes[ParentNode].Global.Inverse();
			Bone.LocalTransform = HostFbx::ConvertTransform(Relative, Axes);
			Bone.GlobalTransform = HostFbx::ConvertTransform(Node.Global, Axes);
			if (const int32* Weights = Clusters.Find(Node.Name))
			{
				Bone.bIsSkinCluster = true;
				Bone.NumWeights = *Weights;
			}
			Node.BoneIndex = OutBones.Num() - 1;
		}
	}

	void ReadMeshes(const aiScene& Scene, const FSceneGraph& Graph, const FHostFbxAxisSystem& Axes, FHostFbxScene& OutScene)
	{
		for (const FSceneNode& Node : Graph.Nodes)
		{
			for (uint32 Slot = 0; Slot < Node.Node->mNumMeshes; ++Slot)
			{
				const uint32 MeshIndex = Node.Node->mMeshes[Slot];
				if (MeshIndex >= Scene.mNumMeshes || Scene.mMeshes[MeshIndex] == nullptr)
				{
					OutScene.Warnings.Add(FString::Printf(TEXT("node %s names mesh %u, which the file lacks"), *Node.Name.ToString(), MeshIndex));
					continue;
				}
				const aiMesh& Source = *Scene.mMeshes[MeshIndex];
				FHostFbxMesh& Mesh = OutScene.Meshes.AddDefaulted_GetRef();
				Mesh.Name = Node.Name.ToString();
				Mesh.Positions.Reserve((int32)Source.mNumVertices);
				for (uint32 Vertex = 0; Vertex < Source.mNumVertices && Source.mVertices != nullptr; ++Vertex)
				{
					const aiVector3D& P = Source.mVertices[Vertex];
					const FVector SceneSpace = Node.Global.TransformPosition(FVector(P.x, P.y, P.z));
					const FVector Position = HostFbx::ConvertPosition(SceneSpace, Axes);
					Mesh.Positions.Add(Position);
					Mesh.Bounds += Position;
				}
				for (uint32 Face = 0; Face < Source.mNumFaces && Source.mFaces != nullptr; ++Face)
				{
					const aiFace& F = Source.mFaces[Face];
					if (F.mNumIndices != 3 || F.mIndices == nullptr)
					{
						continue;
					}
					if (F.mIndices[0] >= Source.mNumVertices || F.mIndices[1] >= Source.mNumVertices || F.mIndices[2] >= Source.mNumVertices)
					{
						continue;
					}
					// The mirror into left-handed space flips the winding; swap two corners back.
					Mesh.TriangleIndices.Add((int32)F.mIndices[0]);
					Mesh.TriangleIndices.Add((int32)F.mIndices[2]);
					Mesh.TriangleIndices.Add((int32)F.mIndices[1]);
				}
				for (uint32 BoneIndex = 0; BoneIndex < Source.mNumBones; ++BoneIndex)
				{
					if (Source.mBones[BoneIndex] != nullptr)
					{
						Mesh.SkinBones.Add(FName(UTF8_TO_TCHAR(Source.mBones[BoneIndex]->mName.C_Str())));
					}
				}
				if (Mesh.Bounds.IsValid)
				{
					OutScene.Bounds += Mesh.Bounds;
				}
			}
		}
	}
}

int32 FHostFbxScene::FindBoneIndex(const FName& BoneName) const
{
	for (int32 Index = 0; Index < Bones.Num(); ++Index)
	{
		if (Bones[Index].Name == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

namespace HostFbx
{
	bool ReadScene(const FString& Path, FHostFbxScene& OutScene, FString& OutError, const FReadOptions& Options)
	{
		OutScene = FHostFbxScene();
		OutError.Reset();
		if (Path.IsEmpty() || !FPaths::FileExists(Path))
		{
			OutError = FString::Printf(TEXT("no FBX file at '%s'"), *Path);
			return false;
		}

		Assimp::Importer Importer;
		// Keep one node per file node: the format's pivot helper nodes are folded into their owner.
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_ANIMATIONS, Options.bReadAnimations);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_CAMERAS, false);
		Importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_LIGHTS, false);
		// No conversion by the library: axes and units are converted here, from the file's settings.
		const unsigned int Flags = aiProcess_Triangulate | aiProcess_ValidateDataStructure;
		const aiScene* Scene = Importer.ReadFile(UE::HostOnly::ToStdString(Path), Flags);
		if (Scene == nullptr || Scene->mRootNode == nullptr)
		{
			OutError = FString::Printf(TEXT("'%s' could not be read as FBX: %s"), *Path, UTF8_TO_TCHAR(Importer.GetErrorString()));
			return false;
		}

		OutScene.SourcePath = Path;
		OutScene.FileAxisSystem = Private::ReadAxisSystem(*Scene, OutScene.Warnings);

		Private::FSceneGraph Graph;
		Graph.Build(*Scene);

		const TMap<FName, int32> Clusters = CollectSkinClusters(*Scene);
		TSet<FName> Seeds;
		for (const TPair<FName, int32>& Cluster : Clusters)
		{
			Seeds.Add(Cluster.Key);
		}
		if (Seeds.Num() == 0)
		{
			// A skeleton-only file (animations without a mesh): the animated nodes are the bones.
			Seeds = CollectAnimatedNodes(*Scene);
		}
		FString SkeletonError;
		if (Seeds.Num() > 0 && !Graph.SelectBones(Seeds, SkeletonError))
		{
			OutScene = FHostFbxScene();
			OutError = FString::Printf(TEXT("'%s': %s"), *Path, *SkeletonError);
			return false;
		}
		ReadBones(Graph, Clusters, OutScene.FileAxisSystem, OutScene.Bones);

		if (Options.bReadMeshes)
		{
			ReadMeshes(*Scene, Graph, OutScene.FileAxisSystem, OutScene);
		}
		if (OutScene.Bones.Num() == 0 && OutScene.Meshes.Num() == 0)
		{
			OutScene = FHostFbxScene();
			OutError = FString::Printf(TEXT("'%s' holds no skeleton and no mesh"), *Path);
			return false;
		}

		if (Options.bReadAnimations && OutScene.Bones.Num() > 0)
		{
			const double FileRate = Private::ReadFrameRate(*Scene);
			for (uint32 AnimIndex = 0; AnimIndex < Scene->mNumAnimations; ++AnimIndex)
			{
				if (Scene->mAnimations[AnimIndex] == nullptr)
				{
					continue;
				}
				FHostFbxAnimation Animation;
				Private::SampleAnimation(*Scene->mAnimations[AnimIndex], Graph, OutScene.FileAxisSystem, FileRate, Options.FallbackFrameRate, Animation);
				if (Animation.TrackBoneNames.Num() > 0)
				{
					OutScene.Animations.Add(MoveTemp(Animation));
				}
			}
		}
		return true;
	}
}
