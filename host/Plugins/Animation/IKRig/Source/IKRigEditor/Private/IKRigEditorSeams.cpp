/*
 * Keeps one process-wide set of switches, created on first use.
 */
#include "HostOnly/IKRigEditorSeams.h"

namespace UE::IKRigEditor::Host
{
	FIKRigEditorSeams& GetSeams()
	{
		static FIKRigEditorSeams Seams;
		return Seams;
	}
}
