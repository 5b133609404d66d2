// Shared pointers (thread-safe reference counts), callables, unique pointers, optionals, tuples
// and the assertion macros.

#include "Containers/UnrealString.h"
#include "HostOnly/AssertionHooks.h"
#include "Misc/AssertionMacros.h"
#include "Misc/Optional.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/Tuple.h"
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
	struct FCounted
	{
		static std::atomic<int32> Live;
		int32 Value;

		explicit FCounted(int32 InValue = 0) : Value(InValue) { Live.fetch_add(1); }
		virtual ~FCounted() { Live.fetch_sub(1); }
	};
	std::atomic<int32> FCounted::Live{0};

	struct FDerivedCounted : FCounted
	{
		FDerivedCounted() : FCounted(2) {}
	};

	struct FSelfAware : TSharedFromThis<FSelfAware>
	{
		int32 Value = 5;
	};
}

TEST(ContainersTemplatesTests, SharedPointerOwnershipAndConversions)
{
	{
		TSharedPtr<FCounted> Empty;
		EXPECT_FALSE(Empty.IsValid());
		EXPECT_TRUE(Empty == nullptr);

		TSharedRef<FDerivedCounted> Derived = MakeShared<FDerivedCounted>();
		TSharedPtr<FCounted> Base = Derived;
		EXPECT_EQ(Base->Value, 2);
		EXPECT_EQ(Derived.GetSharedReferenceCount(), 2);
		TWeakPtr<FCounted> Weak = Base;
		TSharedPtr<FDerivedCounted> Back = StaticCastSharedPtr<FDerivedCounted>(Base);
		EXPECT_TRUE(Back == Derived);
		Base.Reset();
		Back.Reset();
		EXPECT_TRUE(Weak.IsValid());
		EXPECT_EQ(Weak.Pin()->Value, 2);

		TSharedPtr<FCounted> Shareable = MakeShareable(new FCounted(7));
		TSharedRef<FCounted> AsRef = Shareable.ToSharedRef();
		EXPECT_EQ(AsRef->Value, 7);
		EXPECT_EQ(FCounted::Live.load(), 2);
	}
	EXPECT_EQ(FCounted::Live.load(), 0);

	TSharedRef<FSelfAware> Self = MakeShared<FSelfAware>();
	TSharedRef<FSelfAware> Again = Self->AsShared();
	EXPECT_EQ(&Again.Get(), &Self.Get());
	EXPECT_EQ(Self.GetSharedReferenceCount(), 2);
}

TEST(ContainersTemplatesTests, ThreadSafeReferenceCountsSurviveConcurrentCopies)
{
	TSharedPtr<FCounted, ESPMode::ThreadSafe> Shared = MakeShared<FCounted, ESPMode::ThreadSafe>(1);
	TWeakPtr<FCounted, ESPMode::ThreadSafe> Weak = Shared;
	constexpr int32 NumThreads = 8;
	std::vector<std::thread> Threads;
	for (int32 T = 0; T < NumThreads; ++T)
	{
		Threads.emplace_back(
			[&Shared, &Weak]()
			{
				for (int32 I = 0; I < 20000; ++I)
				{
					TSharedPtr<FCounted, ESPMode::ThreadSafe> Copy = Shared;
					TSharedPtr<FCounted, ESPMode::ThreadSafe> Pinned = Weak.Pin();
					Copy.Reset();
				}
			});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	EXPECT_EQ(Shared.GetSharedReferenceCount(), 1);
	Shared.Reset();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(FCounted::Live.load(), 0);
}

TEST(ContainersTemplatesTests, Callables)
{
	int32 Calls = 0;
	TFunction<int32(int32)> Double = [&Calls](int32 X)
	{
		++Calls;
		return X * 2;
	};
	TFunction<int32(int32)> Copy = Double;
	EXPECT_EQ(Copy(4), 8);
	EXPECT_EQ(Double(5), 10);
	EXPECT_EQ(Calls, 2);
	TFunction<int32(int32)> Unbound;
	EXPECT_FALSE(Unbound);
	Unbound = MoveTemp(Copy);
	EXPECT_TRUE(Unbound);

	TUniquePtr<int32> Owned = MakeUnique<int32>(9);
	TUniqueFunction<int32()> MoveOnly = [Owned = MoveTemp(Owned)]() { return *Owned; };
	TUniqueFunction<int32()> Taken = MoveTemp(MoveOnly);
	EXPECT_FALSE(MoveOnly);
	EXPECT_EQ(Taken(), 9);

	auto Apply = [](TFunctionRef<int32(int32)> Func, int32 Value) { return Func(Value); };
	EXPECT_EQ(Apply([](int32 X) { return X + 1; }, 1), 2);
	EXPECT_EQ(Apply(Double, 3), 6);
}

TEST(ContainersTemplatesTests, OptionalsAndTuples)
{
	TOptional<FString> Name;
	EXPECT_FALSE(Name.IsSet());
	EXPECT_EQ(Name.Get(FString(TEXT("fallback"))).Len(), 8);
	Name = FString(TEXT("abc"));
	EXPECT_TRUE(Name.IsSet());
	EXPECT_EQ(Name->Len(), 3);
	TOptional<FString> Copy = Name;
	EXPECT_TRUE(Copy == Name);
	Name.Reset();
	EXPECT_FALSE(Copy == Name);

	TPair<FString, int32> Pair(TEXT("k"), 3);
	EXPECT_EQ(Pair.Value, 3);
	auto [Key, Value] = Pair;
	EXPECT_EQ(Key.Len(), 1);
	EXPECT_EQ(Value, 3);
	TTuple<int32, float, bool> Triple(1, 2.5f, true);
	EXPECT_EQ(Triple.Get<1>(), 2.5f);
	EXPECT_TRUE(MakeTuple(1, 2, 3) == (TTuple<int32, int32, int32>(1, 2, 3)));
}

TEST(ContainersTemplatesTests, EnsureReportsOncePerCallSiteAndReturnsTheCondition)
{
	const int32 Before = UE::HostOnly::GetEnsureFailureCount();
	int32 Failures = 0;
	for (int32 I = 0; I < 3; ++I)
	{
		if (!ensureMsgf(I < 0, TEXT("value %d"), I))
		{
			++Failures;
		}
		EXPECT_TRUE(ensure(I >= 0));
	}
	EXPECT_EQ(Failures, 3);
	EXPECT_EQ(UE::HostOnly::GetEnsureFailureCount() - Before, 1);
	for (int32 I = 0; I < 2; ++I)
	{
		ensureAlways(false);
	}
	EXPECT_EQ(UE::HostOnly::GetEnsureFailureCount() - Before, 3);
}

TEST(ContainersTemplatesDeathTests, CheckFailuresAbortWithTheMessage)
{
	EXPECT_DEATH(check(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3");
	EXPECT_DEATH(checkf(false, TEXT("bone %s missing"), TEXT("spine_01")), "bone spine_01 missing");
	EXPECT_DEATH(verify(false), "Assertion failed");
	EXPECT_DEATH(checkNoEntry(), "never be called");
	int32 Evaluated = 0;
	verify(++Evaluated == 1);
	EXPECT_EQ(Evaluated, 1);
}
