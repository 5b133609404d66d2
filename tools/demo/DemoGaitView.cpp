/*
 * Draws a walking creature into one viewport frame in two steps that share Frame, Cameras and
 * Options. Capture clears the frame, draws the current pose and sets up the cameras; Complete
 * later adds what the contacts say about that moment, and Write runs Complete and then saves the
 * PNG. Capture has to come first, since the second step uses its options and cameras. Complete
 * only appends, so call either it or Write once per Capture, or the marks and captions are added
 * twice.
 */
#include "DemoGaitView.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "DemoFootContacts.h"
#include "DemoGaitCreature.h"
#include "GameFramework/Character.h"

namespace
{
	const FColor DownRing(255, 255, 255, 255);
	const FColor JumpColor(255, 40, 40, 255);

	void AddLegs(FHostViewportFrame& Frame, const FDemoGaitCreature& Creature)
	{
		const TArray<FTransform>& Pose = Creature.Mesh->GetComponentSpaceTransforms();
		const FTransform& ToWorld = Creature.Mesh->GetComponentTransform();
		for (const FDemoFoot& Foot : Creature.Feet)
		{
			// Each segment joins a bone to the one before it, so three bones give two lines and a
			// single bone gives none.
			for (int32 Index = 1; Index < Foot.LegBones.Num(); ++Index)
			{
				const int32 Upper = Foot.LegBones[Index - 1];
				const int32 Lower = Foot.LegBones[Index];
				// An index outside the pose, such as INDEX_NONE, drops only the segments that
				// touch it; the rest of the leg is still drawn.
				if (Pose.IsValidIndex(Upper) && Pose.IsValidIndex(Lower))
				{
					Frame.AddLine(ToWorld.TransformPosition(Pose[Upper].GetTranslation()), ToWorld.TransformPosition(Pose[Lower].GetTranslation()), Foot.Color, 2.5f,
						EHostViewportLayer::Chains);
				}
			}
		}
	}
}

void FDemoGaitPicture::Capture(const FDemoGaitCreature& Creature, const FHostCollisionScene& Scene, const TArray<FString>& Captions, const FDemoGaitViewOptions& InOptions)
{
	// Kept as a copy because Complete and Write need the same sizes and time spans after this call
	// has returned.
	Options = InOptions;
	Frame.Reset();
	const FVector Floor = Creature.FloorLocation();
	Frame.AddCollisionGeometry(Scene, Floor, Options.GroundHalfSizeCm, Options.GridSpacingCm);
	// The root bone sits on the floor under the body; its line up to the pelvis is no part of the animal.
	TSet<int32> Roots;
	const FReferenceSkeleton& Skeleton = Creature.Mesh->GetSkeletalMeshAsset()->GetRefSkeleton();
	for (int32 Bone = 0; Bone < Skeleton.GetNum(); ++Bone)
	{
		if (Skeleton.GetParentIndex(Bone) == INDEX_NONE)
		{
			Roots.Add(Bone);
		}
	}
	Frame.AddSkeleton(*Creature.Mesh, TSet<int32>(), Roots);
	AddLegs(Frame, Creature);
	for (const FString& Line : Captions)
	{
		Frame.AddCaptionLine(Line);
	}
	const double Yaw = Creature.Character->GetActorRotation().Yaw;
	// Both cameras aim at this point with the same view height, so the animal has the same scale
	// and level in both panels.
	const FVector Focus = Floor + FVector(0.0, 0.0, Options.FocusHeightCm);
	FHostViewportCamera Side = FHostViewportCamera::Side(Focus, Yaw, Options.ViewHeightCm, Options.SidePitchDeg);
	FHostViewportCamera Ahead = FHostViewportCamera::Front(Focus, Yaw, Options.ViewHeightCm, -22.0);
	// From ahead of its right shoulder, so the legs of both sides stay apart.
	Ahead.YawDeg += 40.0;
	Ahead.Label = TEXT("front right");
	Cameras = { Side, Ahead };
}

bool FDemoGaitPicture::Write(const FString& Path, const FDemoGaitCreature& Creature, const FDemoFootContacts& Contacts, int32 FrameIndex, FString& OutError)
{
	// The && stops before the PNG when Complete fails, so no picture without its foot marks is
	// written and OutError keeps Complete's message.
	return Complete(Creature, Contacts, FrameIndex, OutError) && Frame.WritePng(Path, Cameras, Options.PanelWidth, Options.PanelHeight, &OutError);
}

bool FDemoGaitPicture::Complete(const FDemoGaitCreature& Creature, const FDemoFootContacts& Contacts, int32 FrameIndex, FString& OutError)
{
	const TArray<FDemoContactFrame>& Frames = Contacts.GetFrames();
	const TArray<FDemoFootprint>& Footprints = Contacts.GetFootprints();
	// Checked before anything is drawn, so a refused call leaves Frame as Capture made it.
	if (!Frames.IsValidIndex(FrameIndex))
	{
		OutError = TEXT("no judged frame for the picture");
		return false;
	}
	const FDemoContactFrame& Judged = Frames[FrameIndex];
	// Each foot's path over the last moments, fading with age: arcs in the air, a dot where it stands; a
	// jump from one frame to the next in red.
	double LongestJump = 0.0;
	// Goes back in time from the judged frame, drawing the step from Index - 1 to Index each time;
	// Index > 0 keeps that earlier frame in range. A trail of 0.4 s at 60 fps covers about 24
	// steps.
	for (int32 Index = FrameIndex; Index > 0 && Judged.Time - Frames[Index - 1].Time <= Options.TrailSeconds; --Index)
	{
		// Opacity falls with age: with a 0.4 s trail it is 230 for the newest step, 115 at 0.2 s,
		// and at 0.35 s the computed 29 is raised to 40 so the tail stays visible.
		const uint8 Alpha = (uint8)FMath::Clamp<int64>(FMath::RoundToInt(230.0 * (1.0 - (Judged.Time - Frames[Index].Time) / Options.TrailSeconds)), 40, 230);
		// The judged frame's foot count also limits the reads from the earlier frames, so those
		// must hold at least as many feet.
		for (int32 Foot = 0; Foot < Creature.Feet.Num() && Foot < Judged.Feet.Num(); ++Foot)
		{
			const FVector& From = Frames[Index - 1].Feet[Foot];
			const FVector& To = Frames[Index].Feet[Foot];
			if (FDemoFootContacts::IsJump(Frames, Index, Foot, Contacts.GetRules().MinJumpCm))
			{
				Frame.AddLine(From, To, JumpColor, 3.f, EHostViewportLayer::Debug);
				// Measured in the ground plane: a move of (30, 40, 20) counts as 50 cm, without
				// the lift.
				LongestJump = FMath::Max(LongestJump, FVector::Dist2D(From, To));
				continue;
			}
			const FColor& Color = Creature.Feet[Foot].Color;
			Frame.AddLine(From, To, FColor(Color.R, Color.G, Color.B, Alpha), 1.f, EHostViewportLayer::Bones);
		}
	}
	// Footprints: a short cross on the ground where each foot touched down lately.
	for (const FDemoFootprint& Print : Footprints)
	{
		// The contacts can hold footprints later than this picture, so those are left out too. The
		// 1e-6 lets a print made at the judged time pass despite rounding. With 3 s and a picture
		// at t = 5 s, prints from 2 s to 5 s are drawn.
		if (Print.Time > Judged.Time + 1e-6 || Judged.Time - Print.Time > Options.FootprintSeconds)
		{
			continue;
		}
		const FColor& Color = Creature.Feet[Print.Foot].Color;
		// Tied to the view height so the cross keeps its size on the panel: 320 cm gives arms of
		// 6.4 cm.
		const double Half = 0.02 * Options.ViewHeightCm;
		Frame.AddLine(Print.Location - FVector(Half, 0, 0), Print.Location + FVector(Half, 0, 0), Color, 1.5f, EHostViewportLayer::Grid);
		Frame.AddLine(Print.Location - FVector(0, Half, 0), Print.Location + FVector(0, Half, 0), Color, 1.5f, EHostViewportLayer::Grid);
	}
	// Feet down: a ringed dot; feet in the air: a small dot.
	FString Down;
	for (int32 Foot = 0; Foot < Creature.Feet.Num() && Foot < Judged.Feet.Num(); ++Foot)
	{
		const FDemoFoot& Info = Creature.Feet[Foot];
		if (Judged.bDown[Foot])
		{
			// The larger white dot goes in first; the coloured one added after it leaves a white
			// rim as the ring.
			Frame.AddPoint(Judged.Feet[Foot], DownRing, 13.f);
			Frame.AddPoint(Judged.Feet[Foot], Info.Color, 9.f);
		}
		else
		{
			Frame.AddPoint(Judged.Feet[Foot], Info.Color, 4.f);
		}
		// A foot in the air becomes dashes as long as its short name, so the columns stay in place
		// from picture to picture: FL down and FR up reads "FL --".
		Down += (Judged.bDown[Foot] ? Info.ShortName : FString::ChrN(Info.ShortName.Len(), TEXT('-'))) + TEXT(" ");
	}
	Frame.AddCaptionLine(FString(TEXT("feet down (ringed): ")) + Down, DownRing);
	if (LongestJump > 0.0)
	{
		Frame.AddCaptionLine(FString::Printf(TEXT("red: a foot jumped %.0f cm from one frame to the next"), LongestJump), JumpColor);
	}
	for (const FDemoFoot& Foot : Creature.Feet)
	{
		Frame.AddCaptionLine(FString::Printf(TEXT("  %s  %s"), *Foot.ShortName, *Foot.Name), Foot.Color);
	}
	return true;
}
