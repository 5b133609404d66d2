#include "Gait/QVQuadrupedGait.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVRigidFrame.h"

namespace QVGait
{
	namespace
	{
		enum EGaitColumn : int32
		{
			ColPhaseForeLeft = 0,
			ColPhaseForeRight = 1,
			ColPhaseHindLeft = 2,
			ColPhaseHindRight = 3,
			ColDutyFactor = 4,
			ColBob = 5,           // x hip height
			ColPitchDeg = 6,
			ColNodDeg = 7,
			ColBobsPerStride = 8,
			ColCrouch = 9,        // x hip height
			ColFlexDeg = 10,
			ColBodyPhase = 11,    // stride fraction
			ColFrequency = 12,    // x sqrt(981 / hip height)
			GaitColumnCount = 13,
		};

		// Rows walk, trot, canter, gallop.
		constexpr double GaitTable[QuadrupedGaitCount][GaitColumnCount] = {
			{ 0.25, 0.75, 0.0, 0.5, 0.62, 0.01, 0.0, 4.0, 2.0, 0.045, 0.0, 0.0, 0.33 },
			{ 0.5, 0.0, 0.0, 0.5, 0.42, 0.018, 1.0, 2.0, 2.0, 0.06, 0.0, 0.0, 0.5 },
			{ 0.3, 0.58, 0.0, 0.3, 0.38, 0.03, 4.0, 7.0, 1.0, 0.07, 2.5, 0.8, 0.62 },
			{ 0.45, 0.57, 0.0, 0.1, 0.19, 0.045, 7.0, 9.0, 1.0, 0.1, 4.5, 0.85, 0.72 },
		};

		constexpr double GaitRollDeg[QuadrupedGaitCount] = { 2.0, 1.2, 2.5, 1.5 };
		constexpr double GaitNeckPitchDeg[QuadrupedGaitCount] = { 3.0, -1.5, 2.0, 7.0 };
		constexpr double GaitStepHeight[QuadrupedGaitCount] = { 0.10, 0.17, 0.16, 0.19 };
		constexpr double GaitSwingCurl[QuadrupedGaitCount] = { 0.10, 0.24, 0.26, 0.32 };
		constexpr double GaitTailLift[QuadrupedGaitCount] = { 0.04, 0.3, 0.6, 0.9 };
		constexpr double GaitTailSwing[QuadrupedGaitCount] = { 0.34, 0.26, 0.16, 0.10 };

		// Froude number at the centre of the change into each gait (walk has none).
		constexpr double GaitNominalFroude[QuadrupedGaitCount] = { 0.0, 0.4, 2.0, 4.5 };

		// A gait starts to fade in at this share of its nominal Froude number and holds alone from 1.25 times it.
		constexpr double FadeInShare = 0.75;

		// Below this share of sqrt(g h) the stride rate falls in proportion to the speed (3.333... = 1 / 0.3).
		constexpr double SlowSpeedFactor = 3.3333333333333335;

		// g / 5 in cm/s^2: sqrt(196.2 h) is the speed scale of an animal of hip height h.
		constexpr double SpeedScaleGravity = 196.2;

		constexpr double TinyReach = 1e-6;
		constexpr double MinSupportDuty = 1e-6;
		constexpr double TinyPhaseVector = 1e-12;
	}

	namespace
	{
		/** Sine and cosine of the table's phase angles (2π x each foot offset and the body phase), taken once. */
		struct FGaitPhaseAngles
		{
			double Sin[QuadrupedGaitCount][GaitColumnCount];
			double Cos[QuadrupedGaitCount][GaitColumnCount];

			FGaitPhaseAngles()
			{
				for (int32 Gait = 0; Gait < QuadrupedGaitCount; ++Gait)
				{
					for (int32 Column = 0; Column < GaitColumnCount; ++Column)
					{
						Sin[Gait][Column] = FMath::Sin(TwoPi * GaitTable[Gait][Column]);
						Cos[Gait][Column] = FMath::Cos(TwoPi * GaitTable[Gait][Column]);
					}
				}
			}
		};

		const FGaitPhaseAngles& GaitPhaseAngles()
		{
			static const FGaitPhaseAngles Angles;
			return Angles;
		}
	}

	FName QuadrupedGaitName(int32 Gait)
	{
		static const FName Names[QuadrupedGaitCount] = { FName(TEXT("walk")), FName(TEXT("trot")), FName(TEXT("canter")), FName(TEXT("gallop")) };
		return Names[FMath::Clamp(Gait, 0, QuadrupedGaitCount - 1)];
	}

	void QuadrupedGaitBlend(const FQuadrupedSolver& Rig, FQuadrupedGaitParams& Out, double Speed, double StepRateCap, bool bLeftLead)
	{
		const double H = Rig.HipHeight;
		const double V = Speed;
		Out = FQuadrupedGaitParams();

		Out.Froude = V * V * (InvGravity / H);
		const double F = Out.Froude;

		double Weights[QuadrupedGaitCount] = { 0.0, 0.0, 0.0, 0.0 };
		int32 Fading = GaitWalk;
		for (int32 Gait = GaitGallop; Gait > GaitWalk; --Gait)
		{
			if (F > FadeInShare * GaitNominalFroude[Gait])
			{
				Fading = Gait;
				break;
			}
		}
		if (Fading == GaitWalk)
		{
			Weights[GaitWalk] = 1.0;
		}
		else
		{
			const double N = GaitNominalFroude[Fading];
			const double S = FMath::Clamp((F - FadeInShare * N) * (2.0 / N), 0.0, 1.0);
			Weights[Fading] = (3.0 - 2.0 * S) * S * S;
			Weights[Fading - 1] = 1.0 - Weights[Fading];
		}

		const FGaitPhaseAngles& Angles = GaitPhaseAngles();
		int32 Best = GaitWalk;
		double BestWeight = Weights[GaitWalk];
		double PhaseSin[4] = { 0.0, 0.0, 0.0, 0.0 };
		double PhaseCos[4] = { 0.0, 0.0, 0.0, 0.0 };
		double BodySin = 0.0;
		double BodyCos = 0.0;
		double FrequencyFactor = 0.0;
		for (int32 Gait = 0; Gait < QuadrupedGaitCount; ++Gait)
		{
			const double W = Weights[Gait];
			if (!(W > 0.0))
			{
				continue;
			}
			if (W > BestWeight)
			{
				Best = Gait;
				BestWeight = W;
			}

			const double* Row = GaitTable[Gait];
			int32 Columns[4] = { ColPhaseForeLeft, ColPhaseForeRight, ColPhaseHindLeft, ColPhaseHindRight };
			if (bLeftLead && Gait >= GaitCanter)
			{
				Columns[0] = ColPhaseForeRight;
				Columns[1] = ColPhaseForeLeft;
				Columns[2] = ColPhaseHindRight;
				Columns[3] = ColPhaseHindLeft;
			}
			for (int32 Foot = 0; Foot < 4; ++Foot)
			{
				PhaseSin[Foot] += W * Angles.Sin[Gait][Columns[Foot]];
				PhaseCos[Foot] += W * Angles.Cos[Gait][Columns[Foot]];
			}

			Out.DutyFactor += W * Row[ColDutyFactor];
			Out.BobAmplitude += W * Row[ColBob];
			Out.PitchAmplitude += W * Row[ColPitchDeg];
			Out.NodAmplitude += W * Row[ColNodDeg];
			Out.BobsPerStride += W * Row[ColBobsPerStride];
			Out.Crouch += W * Row[ColCrouch];
			Out.FlexAmplitude += W * Row[ColFlexDeg];
			FrequencyFactor += W * Row[ColFrequency];
			Out.RollAmplitude += W * GaitRollDeg[Gait];
			Out.NeckPitch += W * GaitNeckPitchDeg[Gait];
			Out.StepHeight += W * GaitStepHeight[Gait];
			Out.SwingCurl += W * GaitSwingCurl[Gait];
			Out.TailLift += W * GaitTailLift[Gait];
			Out.TailSwing += W * GaitTailSwing[Gait];
			BodySin += W * Angles.Sin[Gait][ColBodyPhase];
			BodyCos += W * Angles.Cos[Gait][ColBodyPhase];
		}

		Out.GaitName = QuadrupedGaitName(Best);
		for (int32 Foot = 0; Foot < 4; ++Foot)
		{
			Out.FootPhase[Foot] = Wrap01(FMath::Atan2(PhaseSin[Foot], PhaseCos[Foot]) * InvTwoPi);
		}

		// The lowest the body goes (crouch less bob), still in shares of the hip height.
		const double Reach = StrideTableLookup(Rig, (Out.Crouch - Out.BobAmplitude) * H);

		Out.NaturalFrequency = FMath::Sqrt(Gravity / H) * FrequencyFactor;
		const double F0 = Out.NaturalFrequency;
		const double SpeedShare = FMath::Min(SlowSpeedFactor / FMath::Sqrt(SpeedScaleGravity * H) * V, 1.0);
		const double Needed = Out.DutyFactor * V / FMath::Max(Reach, TinyReach);
		Out.StrideFrequency = SpeedShare * FMath::Min(FMath::Max(Needed, F0), F0 * StepRateCap);

		const double Frequency = Out.StrideFrequency;
		if (Frequency > 0.0)
		{
			Out.StanceLength = Out.DutyFactor * V / Frequency;
			Out.SupportedSpeed = FMath::Min(Out.StanceLength, Reach) * Frequency / FMath::Max(Out.DutyFactor, MinSupportDuty);
		}

		Out.BodyPhase = (BodySin * BodySin + BodyCos * BodyCos > TinyPhaseVector) ? Wrap01(FMath::Atan2(BodySin, BodyCos) * InvTwoPi) : 0.0;

		Out.BobAmplitude *= H;
		Out.Crouch *= H;
		Out.StepHeight *= H;
		Out.PitchAmplitude *= DegToRad;
		Out.NodAmplitude *= DegToRad;
		Out.FlexAmplitude *= DegToRad;
		Out.RollAmplitude *= DegToRad;
		Out.NeckPitch *= DegToRad;
	}

	double StrideTableLookup(const FQuadrupedSolver& Rig, double Drop)
	{
		const TArray<double>& Drops = Rig.StrideDrop;
		const TArray<double>& Reaches = Rig.StrideReach;
		const int32 Rows = FMath::Min(Drops.Num(), Reaches.Num());
		if (Rows == 0)
		{
			return 0.0;
		}
		if (!(Drop > Drops[0]))
		{
			return Reaches[0];
		}
		for (int32 Row = 1; Row < Rows; ++Row)
		{
			if (Drop <= Drops[Row])
			{
				const double Share = (Drop - Drops[Row - 1]) / (Drops[Row] - Drops[Row - 1]);
				return Reaches[Row - 1] + (Reaches[Row] - Reaches[Row - 1]) * Share;
			}
		}
		return Reaches[Rows - 1];
	}
}
