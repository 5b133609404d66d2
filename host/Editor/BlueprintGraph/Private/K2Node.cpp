#include "K2Node.h"

UK2Node::UK2Node(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FText UK2Node::GetMenuCategory() const
{
	return FText::GetEmpty();
}
