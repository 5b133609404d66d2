// The engine's vector-register layer: four floats or four doubles in SIMD registers and the operations on them, as
// plain functions (VectorAdd, VectorCompareGT, VectorMaskBits, ...). Over SSE2 on x86-64; VectorRegister4Double uses
// one AVX register where the build enables AVX, else two SSE2 registers. Every arithmetic operation is the single
// IEEE operation of its name per lane (no estimates, no fused multiply-add), so lane code gives the scalar code's bits.
#pragma once

#include "CoreTypes.h"

#include <emmintrin.h>
#if defined(__AVX__)
#include <immintrin.h>
#endif

/** Four floats; X in the lowest 32 bits. */
typedef __m128 VectorRegister4Float;

/** Two doubles; X in the lowest 64 bits. */
typedef __m128d VectorRegister2Double;

/** Four integers. */
typedef __m128i VectorRegister4Int;

/** Four doubles; X in the lowest 64 bits. */
struct alignas(16) VectorRegister4Double
{
#if defined(__AVX__)
	__m256d XYZW;

	VectorRegister4Double() = default;
	FORCEINLINE VectorRegister4Double(__m256d InXYZW) : XYZW(InXYZW) {}
	FORCEINLINE VectorRegister4Double(VectorRegister2Double InXY, VectorRegister2Double InZW) : XYZW(_mm256_set_m128d(InZW, InXY)) {}
	FORCEINLINE VectorRegister2Double GetXY() const { return _mm256_castpd256_pd128(XYZW); }
	FORCEINLINE VectorRegister2Double GetZW() const { return _mm256_extractf128_pd(XYZW, 1); }
#else
	VectorRegister2Double XY;
	VectorRegister2Double ZW;

	VectorRegister4Double() = default;
	FORCEINLINE VectorRegister4Double(VectorRegister2Double InXY, VectorRegister2Double InZW) : XY(InXY), ZW(InZW) {}
	FORCEINLINE VectorRegister2Double GetXY() const { return XY; }
	FORCEINLINE VectorRegister2Double GetZW() const { return ZW; }
#endif

	/** Converts four floats exactly. */
	FORCEINLINE explicit VectorRegister4Double(const VectorRegister4Float& FloatVector)
		: VectorRegister4Double(_mm_cvtps_pd(FloatVector), _mm_cvtps_pd(_mm_movehl_ps(FloatVector, FloatVector)))
	{
	}
};

typedef VectorRegister4Float VectorRegister4f;
typedef VectorRegister4Double VectorRegister4d;
typedef VectorRegister2Double VectorRegister2d;

#if defined(__AVX__)
#define QV_VECTOR4D_BINARY(Name, Avx, Sse) \
	FORCEINLINE VectorRegister4Double Name(const VectorRegister4Double& A, const VectorRegister4Double& B) { return Avx(A.XYZW, B.XYZW); }
#else
#define QV_VECTOR4D_BINARY(Name, Avx, Sse) \
	FORCEINLINE VectorRegister4Double Name(const VectorRegister4Double& A, const VectorRegister4Double& B) \
	{ \
		return VectorRegister4Double(Sse(A.XY, B.XY), Sse(A.ZW, B.ZW)); \
	}
#endif

// Making and loading.

FORCEINLINE VectorRegister4Float MakeVectorRegisterFloat(float X, float Y, float Z, float W)
{
	return _mm_setr_ps(X, Y, Z, W);
}

FORCEINLINE VectorRegister4Double MakeVectorRegisterDouble(double X, double Y, double Z, double W)
{
	return VectorRegister4Double(_mm_setr_pd(X, Y), _mm_setr_pd(Z, W));
}

FORCEINLINE VectorRegister4Float VectorZeroFloat()
{
	return _mm_setzero_ps();
}

FORCEINLINE VectorRegister4Double VectorZeroDouble()
{
	return VectorRegister4Double(_mm_setzero_pd(), _mm_setzero_pd());
}

FORCEINLINE VectorRegister4Float VectorLoad(const float* Ptr)
{
	return _mm_loadu_ps(Ptr);
}

FORCEINLINE VectorRegister4Double VectorLoad(const double* Ptr)
{
	return VectorRegister4Double(_mm_loadu_pd(Ptr), _mm_loadu_pd(Ptr + 2));
}

/** Ptr is 16-byte aligned. */
FORCEINLINE VectorRegister4Float VectorLoadAligned(const float* Ptr)
{
	return _mm_load_ps(Ptr);
}

/** Ptr is 16-byte aligned. */
FORCEINLINE VectorRegister4Double VectorLoadAligned(const double* Ptr)
{
	return VectorRegister4Double(_mm_load_pd(Ptr), _mm_load_pd(Ptr + 2));
}

/** *Ptr in all four lanes. */
FORCEINLINE VectorRegister4Float VectorLoadFloat1(const float* Ptr)
{
	return _mm_set1_ps(*Ptr);
}

/** *Ptr in all four lanes. */
FORCEINLINE VectorRegister4Double VectorLoadDouble1(const double* Ptr)
{
	const VectorRegister2Double Value = _mm_set1_pd(*Ptr);
	return VectorRegister4Double(Value, Value);
}

/** Value in all four lanes. */
FORCEINLINE VectorRegister4Float VectorSetFloat1(float Value)
{
	return _mm_set1_ps(Value);
}

/** Ptr[0] and Ptr[1] (unaligned) in X and Y, and again in Z and W. */
FORCEINLINE VectorRegister4Double VectorLoadFloat2(const double* Ptr)
{
	const VectorRegister2Double Pair = _mm_loadu_pd(Ptr);
	return VectorRegister4Double(Pair, Pair);
}

/** Ptr[0], Ptr[1] and Ptr[2] in X, Y and Z (unaligned), W = 0. */
FORCEINLINE VectorRegister4Double VectorLoadFloat3(const double* Ptr)
{
	return VectorRegister4Double(_mm_loadu_pd(Ptr), _mm_load_sd(Ptr + 2));
}

FORCEINLINE void VectorStore(const VectorRegister4Float& Vec, float* Dst)
{
	_mm_storeu_ps(Dst, Vec);
}

FORCEINLINE void VectorStore(const VectorRegister4Double& Vec, double* Dst)
{
	_mm_storeu_pd(Dst, Vec.GetXY());
	_mm_storeu_pd(Dst + 2, Vec.GetZW());
}

/** X, Y and Z of Vec into Dst[0..2] (unaligned); Dst[3] is not written. */
FORCEINLINE void VectorStoreFloat3(const VectorRegister4Double& Vec, double* Dst)
{
	_mm_storeu_pd(Dst, Vec.GetXY());
	_mm_store_sd(Dst + 2, Vec.GetZW());
}

/** Dst is 16-byte aligned. */
FORCEINLINE void VectorStoreAligned(const VectorRegister4Float& Vec, float* Dst)
{
	_mm_store_ps(Dst, Vec);
}

/** Dst is 16-byte aligned. */
FORCEINLINE void VectorStoreAligned(const VectorRegister4Double& Vec, double* Dst)
{
	_mm_store_pd(Dst, Vec.GetXY());
	_mm_store_pd(Dst + 2, Vec.GetZW());
}

/** Rounds each lane to the nearest float. */
FORCEINLINE VectorRegister4Float MakeVectorRegisterFloatFromDouble(const VectorRegister4Double& Vec)
{
	return _mm_movelh_ps(_mm_cvtpd_ps(Vec.GetXY()), _mm_cvtpd_ps(Vec.GetZW()));
}

/** Component ComponentIndex of Vec (X = 0, Y = 1, Z = 2, W = 3). */
template <uint32 ComponentIndex>
FORCEINLINE float VectorGetComponentImpl(const VectorRegister4Float& Vec)
{
	static_assert(ComponentIndex < 4, "X, Y, Z or W");
	return _mm_cvtss_f32(_mm_shuffle_ps(Vec, Vec, _MM_SHUFFLE(ComponentIndex, ComponentIndex, ComponentIndex, ComponentIndex)));
}

/** Component ComponentIndex of Vec (X = 0, Y = 1, Z = 2, W = 3). */
template <uint32 ComponentIndex>
FORCEINLINE double VectorGetComponentImpl(const VectorRegister4Double& Vec)
{
	static_assert(ComponentIndex < 4, "X, Y, Z or W");
	const VectorRegister2Double Half = ComponentIndex < 2 ? Vec.GetXY() : Vec.GetZW();
	return _mm_cvtsd_f64((ComponentIndex & 1) != 0 ? _mm_unpackhi_pd(Half, Half) : Half);
}

#define VectorGetComponent(Vec, ComponentIndex) VectorGetComponentImpl<ComponentIndex>(Vec)

// Swizzles: lanes moved, their bits untouched.

/** The two lanes LaneA, LaneB of Vec as one pair of doubles (one shuffle). */
template <uint32 LaneA, uint32 LaneB>
FORCEINLINE VectorRegister2Double VectorPickPairImpl(const VectorRegister4Double& Vec)
{
	static_assert(LaneA < 4 && LaneB < 4, "X, Y, Z or W");
	const VectorRegister2Double From = LaneA < 2 ? Vec.GetXY() : Vec.GetZW();
	const VectorRegister2Double To = LaneB < 2 ? Vec.GetXY() : Vec.GetZW();
	return _mm_shuffle_pd(From, To, (LaneA & 1) | ((LaneB & 1) << 1));
}

/** (Vec[X], Vec[Y], Vec[Z], Vec[W]). */
template <uint32 X, uint32 Y, uint32 Z, uint32 W>
FORCEINLINE VectorRegister4Double VectorSwizzleImpl(const VectorRegister4Double& Vec)
{
	return VectorRegister4Double(VectorPickPairImpl<X, Y>(Vec), VectorPickPairImpl<Z, W>(Vec));
}

#define VectorSwizzle(Vec, X, Y, Z, W) VectorSwizzleImpl<X, Y, Z, W>(Vec)

/** Lane ElementIndex of Vec in all four lanes. */
#define VectorReplicate(Vec, ElementIndex) VectorSwizzleImpl<ElementIndex, ElementIndex, ElementIndex, ElementIndex>(Vec)

/** (Vec1[X], Vec1[Y], Vec2[Z], Vec2[W]): lanes X and Y picked from Vec1, lanes Z and W from Vec2. */
template <uint32 X, uint32 Y, uint32 Z, uint32 W>
FORCEINLINE VectorRegister4Double VectorShuffleTemplate(const VectorRegister4Double& Vec1, const VectorRegister4Double& Vec2)
{
	return VectorRegister4Double(VectorPickPairImpl<X, Y>(Vec1), VectorPickPairImpl<Z, W>(Vec2));
}

#define VectorShuffle(Vec1, Vec2, X, Y, Z, W) VectorShuffleTemplate<X, Y, Z, W>(Vec1, Vec2)

// Arithmetic: one IEEE operation per lane.

FORCEINLINE VectorRegister4Float VectorAdd(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_add_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorSubtract(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_sub_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorMultiply(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_mul_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorDivide(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_div_ps(A, B); }
/** Per lane the smaller; B when either is not a number. */
FORCEINLINE VectorRegister4Float VectorMin(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_min_ps(A, B); }
/** Per lane the larger; B when either is not a number. */
FORCEINLINE VectorRegister4Float VectorMax(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_max_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorSqrt(const VectorRegister4Float& A) { return _mm_sqrt_ps(A); }

QV_VECTOR4D_BINARY(VectorAdd, _mm256_add_pd, _mm_add_pd)
QV_VECTOR4D_BINARY(VectorSubtract, _mm256_sub_pd, _mm_sub_pd)
QV_VECTOR4D_BINARY(VectorMultiply, _mm256_mul_pd, _mm_mul_pd)
QV_VECTOR4D_BINARY(VectorDivide, _mm256_div_pd, _mm_div_pd)
/** Per lane the smaller; B when either is not a number. */
QV_VECTOR4D_BINARY(VectorMin, _mm256_min_pd, _mm_min_pd)
/** Per lane the larger; B when either is not a number. */
QV_VECTOR4D_BINARY(VectorMax, _mm256_max_pd, _mm_max_pd)

FORCEINLINE VectorRegister4Double VectorSqrt(const VectorRegister4Double& A)
{
#if defined(__AVX__)
	return _mm256_sqrt_pd(A.XYZW);
#else
	return VectorRegister4Double(_mm_sqrt_pd(A.XY), _mm_sqrt_pd(A.ZW));
#endif
}

// Comparisons: all bits of a lane set where it holds, none where not; a lane that is not a number compares false,
// except in VectorCompareNE.

FORCEINLINE VectorRegister4Float VectorCompareGT(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_cmpgt_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorCompareGE(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_cmpge_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorCompareLT(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_cmplt_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorCompareLE(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_cmple_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorCompareEQ(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_cmpeq_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorCompareNE(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_cmpneq_ps(A, B); }

#if defined(__AVX__)
#define QV_VECTOR4D_COMPARE(Name, Predicate, Sse) \
	FORCEINLINE VectorRegister4Double Name(const VectorRegister4Double& A, const VectorRegister4Double& B) { return _mm256_cmp_pd(A.XYZW, B.XYZW, Predicate); }
#else
#define QV_VECTOR4D_COMPARE(Name, Predicate, Sse) QV_VECTOR4D_BINARY(Name, _, Sse)
#endif
QV_VECTOR4D_COMPARE(VectorCompareGT, _CMP_GT_OQ, _mm_cmpgt_pd)
QV_VECTOR4D_COMPARE(VectorCompareGE, _CMP_GE_OQ, _mm_cmpge_pd)
QV_VECTOR4D_COMPARE(VectorCompareLT, _CMP_LT_OQ, _mm_cmplt_pd)
QV_VECTOR4D_COMPARE(VectorCompareLE, _CMP_LE_OQ, _mm_cmple_pd)
QV_VECTOR4D_COMPARE(VectorCompareEQ, _CMP_EQ_OQ, _mm_cmpeq_pd)
QV_VECTOR4D_COMPARE(VectorCompareNE, _CMP_NEQ_UQ, _mm_cmpneq_pd)
#undef QV_VECTOR4D_COMPARE

// Bitwise operations and selection.

FORCEINLINE VectorRegister4Float VectorBitwiseAnd(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_and_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorBitwiseOr(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_or_ps(A, B); }
FORCEINLINE VectorRegister4Float VectorBitwiseXor(const VectorRegister4Float& A, const VectorRegister4Float& B) { return _mm_xor_ps(A, B); }
QV_VECTOR4D_BINARY(VectorBitwiseAnd, _mm256_and_pd, _mm_and_pd)
QV_VECTOR4D_BINARY(VectorBitwiseOr, _mm256_or_pd, _mm_or_pd)
QV_VECTOR4D_BINARY(VectorBitwiseXor, _mm256_xor_pd, _mm_xor_pd)

/** Per lane: A where Mask is set, B where it is clear (Mask from a comparison). */
FORCEINLINE VectorRegister4Float VectorSelect(const VectorRegister4Float& Mask, const VectorRegister4Float& A, const VectorRegister4Float& B)
{
	return _mm_or_ps(_mm_and_ps(Mask, A), _mm_andnot_ps(Mask, B));
}

/** Per lane: A where Mask is set, B where it is clear (Mask from a comparison). */
FORCEINLINE VectorRegister4Double VectorSelect(const VectorRegister4Double& Mask, const VectorRegister4Double& A, const VectorRegister4Double& B)
{
#if defined(__AVX__)
	return _mm256_blendv_pd(B.XYZW, A.XYZW, Mask.XYZW);
#else
	return VectorRegister4Double(_mm_or_pd(_mm_and_pd(Mask.XY, A.XY), _mm_andnot_pd(Mask.XY, B.XY)),
		_mm_or_pd(_mm_and_pd(Mask.ZW, A.ZW), _mm_andnot_pd(Mask.ZW, B.ZW)));
#endif
}

/** Bit i set when the sign bit of lane i is (for a comparison mask: when lane i holds). */
FORCEINLINE int32 VectorMaskBits(const VectorRegister4Float& Vec)
{
	return _mm_movemask_ps(Vec);
}

/** Bit i set when the sign bit of lane i is (for a comparison mask: when lane i holds). */
FORCEINLINE int32 VectorMaskBits(const VectorRegister4Double& Vec)
{
#if defined(__AVX__)
	return _mm256_movemask_pd(Vec.XYZW);
#else
	return _mm_movemask_pd(Vec.XY) | (_mm_movemask_pd(Vec.ZW) << 2);
#endif
}

/**
 * Quat1 * Quat2 of two quaternions (X, Y, Z, W): Quat2 applies first. Every lane sums the W term of Quat1 first, then
 * its X, Y and Z terms, in that order, as FQuat's product does: each term's sign is put on its factor (exact), so each
 * lane is that product's bits.
 */
FORCEINLINE VectorRegister4Double VectorQuaternionMultiply2(const VectorRegister4Double& Quat1, const VectorRegister4Double& Quat2)
{
	const VectorRegister4Double Reversed = VectorSwizzle(Quat2, 3, 2, 1, 0);
	const VectorRegister4Double PairsSwapped = VectorSwizzle(Quat2, 1, 0, 3, 2);
	const VectorRegister4Double HalvesSwapped = VectorSwizzle(Quat2, 2, 3, 0, 1);
	VectorRegister4Double Result = VectorMultiply(VectorReplicate(Quat1, 3), Quat2);
	Result = VectorAdd(Result, VectorMultiply(VectorReplicate(Quat1, 0), VectorMultiply(Reversed, MakeVectorRegisterDouble(1.0, -1.0, 1.0, -1.0))));
	Result = VectorAdd(Result, VectorMultiply(VectorReplicate(Quat1, 1), VectorMultiply(HalvesSwapped, MakeVectorRegisterDouble(1.0, 1.0, -1.0, -1.0))));
	Result = VectorAdd(Result, VectorMultiply(VectorReplicate(Quat1, 2), VectorMultiply(PairsSwapped, MakeVectorRegisterDouble(-1.0, 1.0, 1.0, -1.0))));
	return Result;
}

#undef QV_VECTOR4D_BINARY
