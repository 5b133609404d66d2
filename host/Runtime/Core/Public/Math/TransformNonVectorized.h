// TTransform<T>: rotation (unit quaternion), translation and per-axis scale (FTransform is the
// double form). A point transforms as R * (S * P) + T. A * B applies A first, then B, so a
// bone's component-space transform is Local(bone) * ComponentSpace(parent).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/Matrix.h"
#include "Math/MathFwd.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Math/VectorRegister.h"

#include <type_traits>

namespace UE
{
namespace Math
{

template <typename T>
struct alignas(16) TTransform
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;
	using TransformVectorRegister = TVector<T>;

protected:
	TQuat<T> Rotation;
	TVector<T> Translation;
	TVector<T> Scale3D;

public:
	/** Rotation identity, translation zero, scale one. */
	static const TTransform<T> Identity;

	/** The identity transform. */
	FORCEINLINE TTransform() : Rotation(0.f, 0.f, 0.f, 1.f), Translation(0.f), Scale3D(TVector<T>::OneVector) {}
	explicit FORCEINLINE TTransform(const TVector<T>& InTranslation) : Rotation(TQuat<T>::Identity), Translation(InTranslation), Scale3D(TVector<T>::OneVector) {}
	explicit FORCEINLINE TTransform(ENoInit) {}
	explicit FORCEINLINE TTransform(const TQuat<T>& InRotation) : Rotation(InRotation), Translation(TVector<T>::ZeroVector), Scale3D(TVector<T>::OneVector) {}
	explicit FORCEINLINE TTransform(const TRotator<T>& InRotation) : Rotation(InRotation), Translation(TVector<T>::ZeroVector), Scale3D(TVector<T>::OneVector) {}
	constexpr FORCEINLINE TTransform(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D = TVector<T>::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FORCEINLINE TTransform(const TRotator<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D = TVector<T>::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	/** From a matrix (see SetFromMatrix). */
	explicit FORCEINLINE TTransform(const TMatrix<T>& InMatrix) { SetFromMatrix(InMatrix); }
	/** From the axes (rows) and translation of a matrix. */
	FORCEINLINE TTransform(const TVector<T>& InX, const TVector<T>& InY, const TVector<T>& InZ, const TVector<T>& InTranslation)
	{
		SetFromMatrix(TMatrix<T>(InX, InY, InZ, InTranslation));
	}

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit TTransform(const TTransform<FArg>& From)
		: Rotation((TQuat<T>)From.GetRotation()), Translation((TVector<T>)From.GetTranslation()), Scale3D((TVector<T>)From.GetScale3D())
	{
	}

	/** The matrix of this transform (rows scaled, then rotated, translation in row 3). */
	FORCEINLINE TMatrix<T> ToMatrixWithScale() const
	{
		TMatrix<T> OutMatrix;
		OutMatrix.M[3][0] = Translation.X;
		OutMatrix.M[3][1] = Translation.Y;
		OutMatrix.M[3][2] = Translation.Z;

		const T X2 = Rotation.X + Rotation.X;
		const T Y2 = Rotation.Y + Rotation.Y;
		const T Z2 = Rotation.Z + Rotation.Z;
		{
			const T XX2 = Rotation.X * X2;
			const T YY2 = Rotation.Y * Y2;
			const T ZZ2 = Rotation.Z * Z2;
			OutMatrix.M[0][0] = (1.0f - (YY2 + ZZ2)) * Scale3D.X;
			OutMatrix.M[1][1] = (1.0f - (XX2 + ZZ2)) * Scale3D.Y;
			OutMatrix.M[2][2] = (1.0f - (XX2 + YY2)) * Scale3D.Z;
		}
		{
			const T YZ2 = Rotation.Y * Z2;
			const T WX2 = Rotation.W * X2;
			OutMatrix.M[2][1] = (YZ2 - WX2) * Scale3D.Z;
			OutMatrix.M[1][2] = (YZ2 + WX2) * Scale3D.Y;
		}
		{
			const T XY2 = Rotation.X * Y2;
			const T WZ2 = Rotation.W * Z2;
			OutMatrix.M[1][0] = (XY2 - WZ2) * Scale3D.Y;
			OutMatrix.M[0][1] = (XY2 + WZ2) * Scale3D.X;
		}
		{
			const T XZ2 = Rotation.X * Z2;
			const T WY2 = Rotation.W * Y2;
			OutMatrix.M[2][0] = (XZ2 + WY2) * Scale3D.Z;
			OutMatrix.M[0][2] = (XZ2 - WY2) * Scale3D.X;
		}
		OutMatrix.M[0][3] = 0.0f;
		OutMatrix.M[1][3] = 0.0f;
		OutMatrix.M[2][3] = 0.0f;
		OutMatrix.M[3][3] = 1.0f;
		return OutMatrix;
	}
	/** The inverse of ToMatrixWithScale. */
	FORCEINLINE TMatrix<T> ToInverseMatrixWithScale() const { return ToMatrixWithScale().Inverse(); }
	/** The matrix of rotation and translation only. */
	FORCEINLINE TMatrix<T> ToMatrixNoScale() const
	{
		return TTransform<T>(Rotation, Translation, TVector<T>::OneVector).ToMatrixWithScale();
	}

	/** Linear blend of translation and scale, quaternion FastLerp of rotation, renormalised. */
	FORCEINLINE void Blend(const TTransform<T>& Atom1, const TTransform<T>& Atom2, float Alpha)
	{
		if (Alpha <= ZeroAnimWeightThresh)
		{
			*this = Atom1;
		}
		else if (Alpha >= 1.f - ZeroAnimWeightThresh)
		{
			*this = Atom2;
		}
		else
		{
			Rotation = TQuat<T>::FastLerp(Atom1.Rotation, Atom2.Rotation, (T)Alpha);
			Translation = FMath::Lerp(Atom1.Translation, Atom2.Translation, (T)Alpha);
			Scale3D = FMath::Lerp(Atom1.Scale3D, Atom2.Scale3D, (T)Alpha);
			NormalizeRotation();
		}
	}
	FORCEINLINE void BlendWith(const TTransform<T>& OtherAtom, float Alpha)
	{
		if (Alpha > ZeroAnimWeightThresh)
		{
			if (Alpha >= 1.f - ZeroAnimWeightThresh)
			{
				*this = OtherAtom;
			}
			else
			{
				Rotation = TQuat<T>::FastLerp(Rotation, OtherAtom.Rotation, (T)Alpha);
				Translation = FMath::Lerp(Translation, OtherAtom.Translation, (T)Alpha);
				Scale3D = FMath::Lerp(Scale3D, OtherAtom.Scale3D, (T)Alpha);
				NormalizeRotation();
			}
		}
	}

	/** Component-wise sum (for weighted blending). */
	FORCEINLINE TTransform<T> operator+(const TTransform<T>& Atom) const
	{
		return TTransform<T>(Rotation + Atom.Rotation, Translation + Atom.Translation, Scale3D + Atom.Scale3D);
	}
	FORCEINLINE TTransform<T>& operator+=(const TTransform<T>& Atom)
	{
		Translation += Atom.Translation;
		Rotation.X += Atom.Rotation.X;
		Rotation.Y += Atom.Rotation.Y;
		Rotation.Z += Atom.Rotation.Z;
		Rotation.W += Atom.Rotation.W;
		Scale3D += Atom.Scale3D;
		return *this;
	}
	/** Every component scaled (for weighted blending). */
	FORCEINLINE TTransform<T> operator*(T Mult) const { return TTransform<T>(Rotation * Mult, Translation * Mult, Scale3D * Mult); }
	FORCEINLINE TTransform<T>& operator*=(T Mult)
	{
		Translation *= Mult;
		Rotation.X *= Mult;
		Rotation.Y *= Mult;
		Rotation.Z *= Mult;
		Rotation.W *= Mult;
		Scale3D *= Mult;
		return *this;
	}

	/** This, then Other. */
	FORCEINLINE TTransform<T> operator*(const TTransform<T>& Other) const
	{
		TTransform<T> Output;
		Multiply(&Output, this, &Other);
		return Output;
	}
	FORCEINLINE void operator*=(const TTransform<T>& Other) { Multiply(this, this, &Other); }
	/** This, then the rotation Other (about the origin). */
	FORCEINLINE TTransform<T> operator*(const TQuat<T>& Other) const
	{
		TTransform<T> Output, OtherTransform(Other, TVector<T>::ZeroVector, TVector<T>::OneVector);
		Multiply(&Output, this, &OtherTransform);
		return Output;
	}
	FORCEINLINE void operator*=(const TQuat<T>& Other)
	{
		TTransform<T> OtherTransform(Other, TVector<T>::ZeroVector, TVector<T>::OneVector);
		Multiply(this, this, &OtherTransform);
	}

	/** True when any scale component of either is negative. */
	static FORCEINLINE bool AnyHasNegativeScale(const TVector<T>& InScale3D, const TVector<T>& InOtherScale3D)
	{
		return (InScale3D.X < 0.f || InScale3D.Y < 0.f || InScale3D.Z < 0.f || InOtherScale3D.X < 0.f || InOtherScale3D.Y < 0.f
			|| InOtherScale3D.Z < 0.f);
	}

	/**
	 * OutTransform = A * B (A first). Without negative scale: rotation B.R * A.R, scale A.S * B.S
	 * per axis, translation B.R.Rotate(B.S * A.T) + B.T. With any negative scale the product
	 * goes through the matrices (MultiplyUsingMatrixWithScale).
	 */
	static FORCEINLINE void Multiply(TTransform<T>* OutTransform, const TTransform<T>* A, const TTransform<T>* B)
	{
		if (AnyHasNegativeScale(A->Scale3D, B->Scale3D))
		{
			// A zero scale on a negatively scaled axis loses the rotation: it cannot come back from the matrix.
			MultiplyUsingMatrixWithScale(OutTransform, A, B);
		}
		else if constexpr (std::is_same_v<T, double>)
		{
			// The rotation product over the vector registers, the bits of the scalar product; every operand is read before
			// the result is written (OutTransform may be A or B).
			const VectorRegister4Double NewRotation = VectorQuaternionMultiply2(VectorLoadAligned(&B->Rotation.X), VectorLoadAligned(&A->Rotation.X));
			const TVector<T> NewScale = A->Scale3D * B->Scale3D;
			const TVector<T> NewTranslation = B->Rotation * (B->Scale3D * A->Translation) + B->Translation;
			VectorStoreAligned(NewRotation, &OutTransform->Rotation.X);
			OutTransform->Scale3D = NewScale;
			OutTransform->Translation = NewTranslation;
		}
		else
		{
			const TQuat<T> NewRotation = B->Rotation * A->Rotation;
			const TVector<T> NewScale = A->Scale3D * B->Scale3D;
			const TVector<T> NewTranslation = B->Rotation * (B->Scale3D * A->Translation) + B->Translation;
			OutTransform->Rotation = NewRotation;
			OutTransform->Scale3D = NewScale;
			OutTransform->Translation = NewTranslation;
		}
	}

	/**
	 * A * B through the scaled matrices, keeping the scale A.S * B.S (signs applied to the axes). Kept out of line: the
	 * rare negative-scale case would otherwise crowd the common product's registers wherever Multiply is inlined.
	 */
	static FORCENOINLINE void MultiplyUsingMatrixWithScale(TTransform<T>* OutTransform, const TTransform<T>* A, const TTransform<T>* B)
	{
		ConstructTransformFromMatrixWithDesiredScale(A->ToMatrixWithScale(), B->ToMatrixWithScale(), A->Scale3D * B->Scale3D, *OutTransform);
	}

	/**
	 * The transform of AMatrix * BMatrix with scale DesiredScale: the product's axes are made unit,
	 * flipped by the sign of DesiredScale, and read back as a normalised quaternion; the
	 * translation is the product's origin.
	 */
	static FORCEINLINE void ConstructTransformFromMatrixWithDesiredScale(const TMatrix<T>& AMatrix, const TMatrix<T>& BMatrix,
		const TVector<T>& DesiredScale, TTransform<T>& OutTransform)
	{
		TMatrix<T> M = AMatrix * BMatrix;
		M.RemoveScaling();

		const TVector<T> SignedScale = DesiredScale.GetSignVector();
		M.SetAxis(0, M.GetScaledAxis(EAxis::X) * SignedScale.X);
		M.SetAxis(1, M.GetScaledAxis(EAxis::Y) * SignedScale.Y);
		M.SetAxis(2, M.GetScaledAxis(EAxis::Z) * SignedScale.Z);

		TQuat<T> NewRotation = TQuat<T>(M);
		NewRotation.Normalize();

		OutTransform.Scale3D = DesiredScale;
		OutTransform.Rotation = NewRotation;
		OutTransform.Translation = M.GetOrigin();
	}

	/**
	 * This relative to Other, so that Result * Other = this. Scale this.S / Other.S (safe
	 * reciprocal), rotation Other.R^-1 * R, translation Other.R^-1 (T - Other.T) * (1 / Other.S).
	 * Identity when Other's rotation is not normalised; through matrices with negative scale.
	 */
	TTransform<T> GetRelativeTransform(const TTransform<T>& Other) const
	{
		TTransform<T> Result;
		if (AnyHasNegativeScale(Scale3D, Other.GetScale3D()))
		{
			GetRelativeTransformUsingMatrixWithScale(&Result, this, &Other);
		}
		else
		{
			const TVector<T> SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D, UE_SMALL_NUMBER);
			Result.Scale3D = Scale3D * SafeRecipScale3D;

			if (Other.Rotation.IsNormalized() == false)
			{
				return TTransform<T>::Identity;
			}

			const TQuat<T> Inverse = Other.Rotation.Inverse();
			if constexpr (std::is_same_v<T, double>)
			{
				// The rotation product over the vector registers: the scalar product's bits.
				VectorStoreAligned(VectorQuaternionMultiply2(VectorLoadAligned(&Inverse.X), VectorLoadAligned(&Rotation.X)), &Result.Rotation.X);
			}
			else
			{
				Result.Rotation = Inverse * Rotation;
			}
			Result.Translation = (Inverse * (Translation - Other.Translation)) * (SafeRecipScale3D);
		}
		return Result;
	}
	/** Other relative to this, the other way round: this^-1 * Other. */
	TTransform<T> GetRelativeTransformReverse(const TTransform<T>& Other) const
	{
		TTransform<T> Result;
		const TVector<T> SafeRecipScale3D = GetSafeScaleReciprocal(Scale3D);
		Result.Scale3D = Other.Scale3D * SafeRecipScale3D;
		Result.Rotation = Other.Rotation * Rotation.Inverse();
		Result.Translation = Other.Translation - Result.Scale3D * (Result.Rotation * Translation);
		return Result;
	}
	/** this = this relative to ParentTransform (no negative scale handling). */
	void SetToRelativeTransform(const TTransform<T>& ParentTransform)
	{
		const TVector<T> SafeRecipScale3D = GetSafeScaleReciprocal(ParentTransform.Scale3D, UE_SMALL_NUMBER);
		const TQuat<T> InverseRot = ParentTransform.Rotation.Inverse();

		Scale3D *= SafeRecipScale3D;
		Translation = (InverseRot * (Translation - ParentTransform.Translation)) * SafeRecipScale3D;
		Rotation = InverseRot * Rotation;
	}
	static void GetRelativeTransformUsingMatrixWithScale(TTransform<T>* OutTransform, const TTransform<T>* Base, const TTransform<T>* Relative)
	{
		const TMatrix<T> AM = Base->ToMatrixWithScale();
		const TMatrix<T> BM = Relative->ToMatrixWithScale();
		const TVector<T> SafeRecipScale3D = GetSafeScaleReciprocal(Relative->Scale3D, UE_SMALL_NUMBER);
		const TVector<T> DesiredScale3D = Base->Scale3D * SafeRecipScale3D;
		ConstructTransformFromMatrixWithDesiredScale(AM, BM.Inverse(), DesiredScale3D, *OutTransform);
	}

	/**
	 * The inverse: rotation R^-1, scale the safe reciprocal of S, translation
	 * R^-1 (SafeRecip(S) * -T). Exact for uniform scale.
	 */
	FORCEINLINE TTransform<T> Inverse() const
	{
		const TQuat<T> InvRotation = Rotation.Inverse();
		const TVector<T> InvScale3D = GetSafeScaleReciprocal(Scale3D);
		const TVector<T> InvTranslation = InvRotation * (InvScale3D * -Translation);
		return TTransform<T>(InvRotation, InvTranslation, InvScale3D);
	}

	/** Adds a relative (additive) transform: rotation only when it is significant. */
	FORCEINLINE void Accumulate(const TTransform<T>& SourceAtom)
	{
		if (FMath::Square(SourceAtom.Rotation.W) < 1.f - UE_DELTA * UE_DELTA)
		{
			Rotation = SourceAtom.Rotation * Rotation;
		}
		Translation += SourceAtom.Translation;
		Scale3D *= SourceAtom.Scale3D;
	}

	/** R * (S * V) + T. */
	FORCEINLINE TVector<T> TransformPosition(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	/** R * V + T. */
	FORCEINLINE TVector<T> TransformPositionNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V) + Translation; }
	/** R * (S * V). */
	FORCEINLINE TVector<T> TransformVector(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V); }
	/** R * V. */
	FORCEINLINE TVector<T> TransformVectorNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V); }
	/** (V, W) with W = 1 a point, W = 0 a direction. */
	FORCEINLINE TVector4<T> TransformFVector4(const TVector4<T>& V) const
	{
		TVector4<T> Transform = TVector4<T>(Rotation.RotateVector(Scale3D * TVector<T>(V.X, V.Y, V.Z)), 0.f);
		if (V.W == 1.f)
		{
			Transform += TVector4<T>(Translation, 1.f);
		}
		return Transform;
	}
	FORCEINLINE TVector4<T> TransformFVector4NoScale(const TVector4<T>& V) const
	{
		TVector4<T> Transform = TVector4<T>(Rotation.RotateVector(TVector<T>(V.X, V.Y, V.Z)), 0.f);
		if (V.W == 1.f)
		{
			Transform += TVector4<T>(Translation, 1.f);
		}
		return Transform;
	}

	/**
	 * R^-1 (V - T), multiplied per axis by the safe reciprocal of S (0 where |S| <= 1e-8, else
	 * 1/S: a multiplication by the reciprocal, not a division).
	 */
	FORCEINLINE TVector<T> InverseTransformPosition(const TVector<T>& V) const
	{
		return (Rotation.UnrotateVector(V - Translation)) * GetSafeScaleReciprocal(Scale3D);
	}
	/** R^-1 (V - T). */
	FORCEINLINE TVector<T> InverseTransformPositionNoScale(const TVector<T>& V) const { return (Rotation.UnrotateVector(V - Translation)); }
	/** R^-1 V times the safe reciprocal of S. */
	FORCEINLINE TVector<T> InverseTransformVector(const TVector<T>& V) const
	{
		return (Rotation.UnrotateVector(V)) * GetSafeScaleReciprocal(Scale3D);
	}
	/** R^-1 V. */
	FORCEINLINE TVector<T> InverseTransformVectorNoScale(const TVector<T>& V) const { return (Rotation.UnrotateVector(V)); }

	/** R * Q: Q applied first, then this rotation. */
	FORCEINLINE TQuat<T> TransformRotation(const TQuat<T>& Q) const { return GetRotation() * Q; }
	/** R^-1 * Q. */
	FORCEINLINE TQuat<T> InverseTransformRotation(const TQuat<T>& Q) const { return GetRotation().Inverse() * Q; }

	FORCEINLINE TTransform<T> GetScaled(T InScale) const
	{
		TTransform<T> A(*this);
		A.Scale3D *= InScale;
		return A;
	}
	FORCEINLINE TTransform<T> GetScaled(TVector<T> InScale) const
	{
		TTransform<T> A(*this);
		A.Scale3D *= InScale;
		return A;
	}
	/** Axis of the transform with its scale: R * (S.axis along that axis). */
	FORCEINLINE TVector<T> GetScaledAxis(EAxis::Type InAxis) const
	{
		if (InAxis == EAxis::X)
		{
			return TransformVector(TVector<T>(1.f, 0.f, 0.f));
		}
		else if (InAxis == EAxis::Y)
		{
			return TransformVector(TVector<T>(0.f, 1.f, 0.f));
		}
		return TransformVector(TVector<T>(0.f, 0.f, 1.f));
	}
	/** Unit axis: R * axis. */
	FORCEINLINE TVector<T> GetUnitAxis(EAxis::Type InAxis) const
	{
		if (InAxis == EAxis::X)
		{
			return TransformVectorNoScale(TVector<T>(1.f, 0.f, 0.f));
		}
		else if (InAxis == EAxis::Y)
		{
			return TransformVectorNoScale(TVector<T>(0.f, 1.f, 0.f));
		}
		return TransformVectorNoScale(TVector<T>(0.f, 0.f, 1.f));
	}

	/** Per-axis reciprocal: 0 where |S| <= Tolerance, else 1 / S. */
	static FORCEINLINE TVector<T> GetSafeScaleReciprocal(const TVector<T>& InScale, T Tolerance = UE_SMALL_NUMBER)
	{
		TVector<T> SafeReciprocalScale;
		SafeReciprocalScale.X = FMath::Abs(InScale.X) <= Tolerance ? T(0) : T(1) / InScale.X;
		SafeReciprocalScale.Y = FMath::Abs(InScale.Y) <= Tolerance ? T(0) : T(1) / InScale.Y;
		SafeReciprocalScale.Z = FMath::Abs(InScale.Z) <= Tolerance ? T(0) : T(1) / InScale.Z;
		return SafeReciprocalScale;
	}

	FORCEINLINE TVector<T> GetLocation() const { return GetTranslation(); }
	FORCEINLINE TRotator<T> Rotator() const { return Rotation.Rotator(); }
	/** Product of the scale components. */
	FORCEINLINE T GetDeterminant() const { return Scale3D.X * Scale3D.Y * Scale3D.Z; }
	FORCEINLINE void SetLocation(const TVector<T>& Origin) { Translation = Origin; }

	bool ContainsNaN() const { return (Translation.ContainsNaN() || Rotation.ContainsNaN() || Scale3D.ContainsNaN()); }
	inline bool IsValid() const
	{
		if (ContainsNaN())
		{
			return false;
		}
		if (!Rotation.IsNormalized())
		{
			return false;
		}
		return true;
	}

	/** Rotations equal up to sign within Tolerance. */
	static FORCEINLINE bool AreRotationsEqual(const TTransform<T>& A, const TTransform<T>& B, T Tolerance = UE_KINDA_SMALL_NUMBER)
	{
		return A.Rotation.Equals(B.Rotation, Tolerance);
	}
	static FORCEINLINE bool AreTranslationsEqual(const TTransform<T>& A, const TTransform<T>& B, T Tolerance = UE_KINDA_SMALL_NUMBER)
	{
		return A.Translation.Equals(B.Translation, Tolerance);
	}
	static FORCEINLINE bool AreScale3DsEqual(const TTransform<T>& A, const TTransform<T>& B, T Tolerance = UE_KINDA_SMALL_NUMBER)
	{
		return A.Scale3D.Equals(B.Scale3D, Tolerance);
	}
	FORCEINLINE bool RotationEquals(const TTransform<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return AreRotationsEqual(*this, Other, Tolerance); }
	FORCEINLINE bool TranslationEquals(const TTransform<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return AreTranslationsEqual(*this, Other, Tolerance); }
	FORCEINLINE bool Scale3DEquals(const TTransform<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return AreScale3DsEqual(*this, Other, Tolerance); }
	/** Rotation (up to sign), translation and scale each within Tolerance. */
	FORCEINLINE bool Equals(const TTransform<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance) && Scale3DEquals(Other, Tolerance);
	}
	FORCEINLINE bool EqualsNoScale(const TTransform<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance);
	}

	FORCEINLINE void SetComponents(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}
	FORCEINLINE void SetIdentity()
	{
		Rotation = TQuat<T>::Identity;
		Translation = TVector<T>::ZeroVector;
		Scale3D = TVector<T>(1, 1, 1);
	}
	FORCEINLINE void SetIdentityZeroScale()
	{
		Rotation = TQuat<T>::Identity;
		Translation = TVector<T>::ZeroVector;
		Scale3D = TVector<T>::ZeroVector;
	}
	FORCEINLINE void MultiplyScale3D(const TVector<T>& Scale3DMultiplier) { Scale3D *= Scale3DMultiplier; }
	FORCEINLINE void SetTranslation(const TVector<T>& NewTranslation) { Translation = NewTranslation; }
	FORCEINLINE void CopyTranslation(const TTransform<T>& Other) { Translation = Other.Translation; }
	/** Rotation = Rotation * DeltaRotation (DeltaRotation applies first). */
	FORCEINLINE void ConcatenateRotation(const TQuat<T>& DeltaRotation) { Rotation = Rotation * DeltaRotation; }
	FORCEINLINE void AddToTranslation(const TVector<T>& DeltaTranslation) { Translation += DeltaTranslation; }
	static FORCEINLINE TVector<T> AddTranslations(const TTransform<T>& A, const TTransform<T>& B) { return A.Translation + B.Translation; }
	static FORCEINLINE TVector<T> SubtractTranslations(const TTransform<T>& A, const TTransform<T>& B) { return A.Translation - B.Translation; }
	FORCEINLINE void SetRotation(const TQuat<T>& NewRotation) { Rotation = NewRotation; }
	FORCEINLINE void CopyRotation(const TTransform<T>& Other) { Rotation = Other.Rotation; }
	FORCEINLINE void SetScale3D(const TVector<T>& NewScale3D) { Scale3D = NewScale3D; }
	FORCEINLINE void CopyScale3D(const TTransform<T>& Other) { Scale3D = Other.Scale3D; }
	FORCEINLINE void SetTranslationAndScale3D(const TVector<T>& NewTranslation, const TVector<T>& NewScale3D)
	{
		Translation = NewTranslation;
		Scale3D = NewScale3D;
	}
	FORCEINLINE void CopyRotationPart(const TTransform<T>& SrcBA)
	{
		Rotation = SrcBA.Rotation;
		Scale3D = SrcBA.Scale3D;
	}
	FORCEINLINE void CopyTranslationAndScale3D(const TTransform<T>& SrcBA)
	{
		Translation = SrcBA.Translation;
		Scale3D = SrcBA.Scale3D;
	}
	/** Scale set to one and the rotation normalised. */
	FORCEINLINE void RemoveScaling(T /*Tolerance*/ = UE_SMALL_NUMBER)
	{
		Scale3D = TVector<T>(1, 1, 1);
		Rotation.Normalize();
	}
	FORCEINLINE T GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	FORCEINLINE T GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }
	FORCEINLINE void ScaleTranslation(const TVector<T>& InScale3D) { Translation *= InScale3D; }
	FORCEINLINE void ScaleTranslation(const T& Scale) { Translation *= Scale; }
	FORCEINLINE void NormalizeRotation() { Rotation.Normalize(); }
	FORCEINLINE bool IsRotationNormalized() const { return Rotation.IsNormalized(); }

	FORCEINLINE TQuat<T> GetRotation() const { return Rotation; }
	FORCEINLINE TVector<T> GetTranslation() const { return Translation; }
	FORCEINLINE TVector<T> GetScale3D() const { return Scale3D; }

	/**
	 * Scale from the axis lengths, a negative determinant flipping the X scale and axis,
	 * rotation from the remaining matrix (normalised), translation from row 3.
	 */
	inline void SetFromMatrix(const TMatrix<T>& InMatrix)
	{
		TMatrix<T> M = InMatrix;
		Scale3D = M.ExtractScaling();
		if (InMatrix.Determinant() < 0.f)
		{
			// Mirrored: take the mirror as a negative X scale (the look is the same whichever axis).
			Scale3D.X *= -1.f;
			M.SetAxis(0, -M.GetScaledAxis(EAxis::X));
		}
		Rotation = TQuat<T>(M);
		Translation = InMatrix.GetOrigin();
		Rotation.Normalize();
	}

	/** "%f,%f,%f|%f,%f,%f|%f,%f,%f": translation, rotator (pitch, yaw, roll), scale. */
	FString ToString() const
	{
		const TRotator<T> R(Rotator());
		const TVector<T> TT(GetTranslation());
		const TVector<T> S(GetScale3D());
		return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), TT.X, TT.Y, TT.Z, R.Pitch, R.Yaw, R.Roll, S.X, S.Y, S.Z);
	}
	FString ToHumanReadableString() const
	{
		const TRotator<T> R(Rotator());
		const TVector<T> TT(GetTranslation());
		const TVector<T> S(GetScale3D());
		return FString::Printf(TEXT("Rotation: Pitch %f Yaw %f Roll %f\r\nTranslation: %f %f %f\r\nScale3D: %f %f %f\r\n"), R.Pitch, R.Yaw,
			R.Roll, TT.X, TT.Y, TT.Z, S.X, S.Y, S.Z);
	}

private:
	/** Blend weights at or below this count as zero (and at or above 1 minus it as one). */
	static constexpr float ZeroAnimWeightThresh = 0.00001f;
};

// Constant-initialised, so static initialisers elsewhere may read it.
template <typename T>
inline const TTransform<T> TTransform<T>::Identity(TQuat<T>(0.f, 0.f, 0.f, 1.f), TVector<T>(0.f), TVector<T>(1.f));

} // namespace Math
} // namespace UE
