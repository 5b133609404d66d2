#include "HostFbxSceneGraph.h"

namespace HostFbx::Private
{
	FMatrix ToEngineLayout(const aiMatrix4x4& Matrix)
	{
		// assimp multiplies column vectors (translation in the last column); the engine multiplies
		// row vectors (translation in the last row): the same map is the transpose.
		FMatrix Result(ForceInit);
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				Result.M[Row][Col] = (double)Matrix[Col][Row];
			}
		}
		return Result;
	}

	void FSceneGraph::Build(const aiScene& Scene)
	{
		Nodes.Reset();
		if (Scene.mRootNode == nullptr)
		{
			return;
		}
		// Explicit stack (a hostile file may nest deeply): children pushed in reverse so they come
		// out in file order, each subtree right after its node.
		struct FPending
		{
			const aiNode* Node;
			int32 Parent;
		};
		TArray<FPending> Stack;
		Stack.Add({ Scene.mRootNode, INDEX_NONE });
		while (Stack.Num() > 0)
		{
			const FPending Pending = Stack.Pop(false);
			FSceneNode& Entry = Nodes.AddDefaulted_GetRef();
			Entry.Node = Pending.Node;
			Entry.Name = FName(UTF8_TO_TCHAR(Pending.Node->mName.C_Str()));
			Entry.Parent = Pending.Parent;
			Entry.Local = ToEngineLayout(Pending.Node->mTransformation);
			// Row vectors: the child's transform applies first, then the parent's.
			Entry.Global = (Pending.Parent == INDEX_NONE) ? Entry.Local : Entry.Local * Nodes[Pending.Parent].Global;
			Entry.bHasMeshes = Pending.Node->mNumMeshes > 0;
			const int32 Self = Nodes.Num() - 1;
			for (int32 Child = (int32)Pending.Node->mNumChildren - 1; Child >= 0; --Child)
			{
				if (Pending.Node->mChildren[Child] != nullptr)
				{
					Stack.Add({ Pending.Node->mChildren[Child], Self });
				}
			}
		}
	}

	int32 FSceneGraph::FindParentBoneNode(int32 NodeIndex) const
	{
		for (int32 Up = Nodes[NodeIndex].Parent; Up != INDEX_NONE; Up = Nodes[Up].Parent)
		{
			if (Nodes[Up].bIsBone)
			{
				return Up;
			}
		}
		return INDEX_NONE;
	}

	int32 FSceneGraph::FindNode(const FName& Name) const
	{
		for (int32 Index = 0; Index < Nodes.Num(); ++Index)
		{
			if (Nodes[Index].Name == Name)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	bool FSceneGraph::SelectBones(const TSet<FName>& SeedNames, FString& OutError)
	{
		const int32 Num = Nodes.Num();
		TArray<bool> bSeed;
		bSeed.Init(false, Num);
		for (int32 Index = 1; Index < Num; ++Index)
		{
			// The scene root is the file's origin, never a bone.
			bSeed[Index] = SeedNames.Contains(Nodes[Index].Name);
		}

		// A node lies between two seeds when a proper ancestor and a proper descendant are seeds.
		// Children follow their parents in the list, so one pass down and one pass up suffice.
		TArray<bool> bSeedAbove;
		bSeedAbove.Init(false, Num);
		TArray<bool> bSeedBelow;
		bSeedBelow.Init(false, Num);
		for (int32 Index = 1; Index < Num; ++Index)
		{
			const int32 Parent = Nodes[Index].Parent;
			bSeedAbove[Index] = Parent != INDEX_NONE && (bSeedAbove[Parent] || bSeed[Parent]);
		}
		for (int32 Index = Num - 1; Index >= 1; --Index)
		{
			const int32 Parent = Nodes[Index].Parent;
			if (Parent != INDEX_NONE && (bSeedBelow[Index] || bSeed[Index]))
			{
				bSeedBelow[Parent] = true;
			}
		}
		for (int32 Index = 1; Index < Num; ++Index)
		{
			const bool bBetween = bSeedAbove[Index] && bSeedBelow[Index];
			// End bones: mesh-less nodes below the skeleton (a mesh hung from a bone stays a mesh).
			const bool bEnd = bSeedAbove[Index] && !Nodes[Index].bHasMeshes;
			Nodes[Index].bIsBone = bSeed[Index] || bBetween || bEnd;
		}
		// A mesh-less end node below a mesh node under a bone is not part of the skeleton.
		for (int32 Index = 1; Index < Num; ++Index)
		{
			const int32 Parent = Nodes[Index].Parent;
			if (Nodes[Index].bIsBone && !bSeed[Index] && Parent != INDEX_NONE && !Nodes[Parent].bIsBone)
			{
				Nodes[Index].bIsBone = false;
			}
		}

		// One skeleton needs one root: join separate branches at their lowest common ancestor.
		TArray<int32> Roots;
		for (int32 Index = 1; Index < Num; ++Index)
		{
			if (Nodes[Index].bIsBone && FindParentBoneNode(Index) == INDEX_NONE)
			{
				Roots.Add(Index);
			}
		}
		if (Roots.Num() > 1)
		{
			TArray<int32> CommonPath;
			for (int32 Up = Roots[0]; Up != INDEX_NONE; Up = Nodes[Up].Parent)
			{
				CommonPath.Insert(Up, 0);
			}
			for (int32 RootIndex = 1; RootIndex < Roots.Num(); ++RootIndex)
			{
				TArray<int32> Path;
				for (int32 Up = Roots[RootIndex]; Up != INDEX_NONE; Up = Nodes[Up].Parent)
				{
					Path.Insert(Up, 0);
				}
				int32 Shared = 0;
				while (Shared < CommonPath.Num() && Shared < Path.Num() && CommonPath[Shared] == Path[Shared])
				{
					++Shared;
				}
				CommonPath.SetNum(Shared);
			}
			const int32 Ancestor = CommonPath.Num() > 0 ? CommonPath.Last() : INDEX_NONE;
			if (Ancestor == INDEX_NONE || Nodes[Ancestor].Parent == INDEX_NONE)
			{
				OutError = FString::Printf(TEXT("the skeleton has %d root bones that share no node below the scene root (%s, %s)"), Roots.Num(),
					*Nodes[Roots[0]].Name.ToString(), *Nodes[Roots[1]].Name.ToString());
				return false;
			}
			for (const int32 Root : Roots)
			{
				for (int32 Up = Nodes[Root].Parent; Up != INDEX_NONE && Up != Nodes[Ancestor].Parent; Up = Nodes[Up].Parent)
				{
					Nodes[Up].bIsBone = true;
				}
			}
		}
		return true;
	}
}
