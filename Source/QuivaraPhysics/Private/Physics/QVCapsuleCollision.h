// Capsule collision of hair and cloth chains: the point tests, the velocity rule of a hard contact, the hard collision
// at the end of every step, the soft in-loop collision of one joint, and the projection of the blended output.
//
// The allowed distance of a point from a capsule is the capsule's radius at the closest point of its axis plus the
// chain's margin, times the world scale, but never more than the point's rest clearance.
#pragma once

#include "Physics/QVCapsuleContact.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVOutputProjection.h"
#include "Physics/QVSoftCollision.h"
