// Delegates, attributes and the core ticker: binding kinds, lifetimes, payloads, multicast removal.
#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Misc/Attribute.h"

#include <gtest/gtest.h>

namespace
{
	struct FCounter : public TSharedFromThis<FCounter>
	{
		int32 Calls = 0;
		int32 Add(int32 Value, int32 Payload)
		{
			++Calls;
			return Value + Payload;
		}
		int32 Get() const
		{
			return Calls;
		}
		void Touch()
		{
			++Calls;
		}
	};
}

TEST(Delegates, EveryBindingKindCallsWithItsPayload)
{
	DECLARE_DELEGATE_RetVal_OneParam(int32, FAddDelegate, int32);
	TSharedRef<FCounter> Counter = MakeShared<FCounter>();
	FCounter Plain;
	const FAddDelegate Bindings[] = {
		FAddDelegate::CreateSP(Counter, &FCounter::Add, 100),
		FAddDelegate::CreateSP(&Counter.Get(), &FCounter::Add, 100),
		FAddDelegate::CreateRaw(&Plain, &FCounter::Add, 100),
		FAddDelegate::CreateLambda([](int32 Value, int32 Payload) { return Value + Payload; }, 100),
		FAddDelegate::CreateStatic(+[](int32 Value, int32 Payload) { return Value + Payload; }, 100),
	};
	for (const FAddDelegate& Binding : Bindings)
	{
		ASSERT_TRUE(Binding.IsBound());
		EXPECT_EQ(Binding.Execute(5), 105);
		EXPECT_TRUE(Binding.GetHandle().IsValid());
	}
	EXPECT_EQ(Counter->Calls, 2);
	EXPECT_EQ(Plain.Calls, 1);
	EXPECT_FALSE(FAddDelegate().IsBound());
	EXPECT_NE(Bindings[0].GetHandle(), Bindings[1].GetHandle());
}

TEST(Delegates, SharedPointerBindingHoldsItsObjectWeaklyAndPinsItForTheCall)
{
	TSharedPtr<FCounter> Counter = MakeShared<FCounter>();
	FSimpleDelegate Touch = FSimpleDelegate::CreateSP(Counter.ToSharedRef(), &FCounter::Touch);
	EXPECT_TRUE(Touch.ExecuteIfBound());

	// The object is released while its method runs: the pinned reference keeps it alive until the call ends.
	TWeakPtr<FCounter> Weak = Counter;
	FSimpleDelegate ReleaseDuringCall = FSimpleDelegate::CreateSPLambda(Counter.ToSharedRef(), [&Counter, &Weak]()
	{
		Counter.Reset();
		EXPECT_TRUE(Weak.IsValid());
	});
	ReleaseDuringCall.Execute();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Touch.IsBound());
	EXPECT_FALSE(Touch.ExecuteIfBound());
}

TEST(Delegates, MulticastRemovesByHandleAndByObject)
{
	TArray<int32> Order;
	FCounter A;
	FCounter B;
	FSimpleMulticastDelegate Event;
	Event.AddLambda([&]() { Order.Add(1); });
	const FDelegateHandle Second = Event.AddLambda([&]() { Order.Add(2); });
	Event.AddRaw(&A, &FCounter::Touch);
	Event.AddRaw(&B, &FCounter::Touch);
	Event.AddRaw(&A, &FCounter::Touch);
	Event.Broadcast();
	EXPECT_EQ(Order, (TArray<int32>{1, 2}));
	EXPECT_EQ(A.Calls, 2);

	EXPECT_TRUE(Event.Remove(Second));
	EXPECT_FALSE(Event.Remove(Second));
	EXPECT_EQ(Event.RemoveAll(&A), 2);
	EXPECT_FALSE(Event.IsBoundToObject(&A));
	Event.Broadcast();
	EXPECT_EQ(Order, (TArray<int32>{1, 2, 1}));
	EXPECT_EQ(A.Calls, 2);
	EXPECT_EQ(B.Calls, 2);
}

TEST(Attributes, BoundGettersAreReadAgainOnEveryGet)
{
	TSharedPtr<FCounter> Counter = MakeShared<FCounter>();
	const TAttribute<int32> Bound(Counter.Get(), &FCounter::Get);
	int32 Value = 3;
	const TAttribute<int32> Lambda = MakeAttributeLambda([&Value]() { return Value; });
	const TAttribute<int32> Fixed = 7;
	EXPECT_EQ(Lambda.Get(), 3);
	Value = 4;
	EXPECT_EQ(Lambda.Get(), 4);
	EXPECT_EQ(Fixed.Get(), 7);
	EXPECT_FALSE(Fixed.IsBound());
	EXPECT_FALSE(TAttribute<int32>().IsSet());

	Counter->Calls = 9;
	EXPECT_EQ(Bound.Get(), 9);
	// A getter whose object is gone keeps answering the last value.
	Counter.Reset();
	EXPECT_FALSE(Bound.IsBound());
	EXPECT_EQ(Bound.Get(), 9);
}

TEST(Ticker, RunsDueFunctionsRepeatsAndRemoves)
{
	FTSTicker& Ticker = FTSTicker::GetCoreTicker();
	int32 Once = 0;
	int32 Repeating = 0;
	Ticker.AddTicker(TEXT("once"), 0.0f, [&Once](float) { ++Once; return false; });
	const FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(TEXT("every 0.1 s"), 0.1f, [&Repeating](float) { ++Repeating; return true; });
	Ticker.Tick(0.05f);
	EXPECT_EQ(Once, 1);
	EXPECT_EQ(Repeating, 0);
	Ticker.Tick(0.05f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(Once, 1);
	EXPECT_EQ(Repeating, 2);
	FTSTicker::RemoveTicker(Handle);
	Ticker.Tick(1.0f);
	EXPECT_EQ(Repeating, 2);
}
