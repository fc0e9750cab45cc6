/*
 * Translates one permission's bit in an overwrite's allow and deny sets into a three-state switch,
 * and a choice back into the sets.
 */
#include "app/permissions/role_views.h"

namespace korvella::app {

PermissionSwitchValue permissionSwitchValue(bl::Permission p, const OverwriteBits& bits) {
  if (bl::PermissionX::hasPermission(p, bits.deny)) return PermissionSwitchValue::deny;
  if (bl::PermissionX::hasPermission(p, bits.allow)) return PermissionSwitchValue::allow;
  return PermissionSwitchValue::neutral;
}

OverwriteBits applyPermissionSwitch(bl::Permission p, PermissionSwitchValue choice, OverwriteBits bits) {
  const uint64_t bit = bl::PermissionX::value(p);
  // Both bits are cleared first, so neutral needs no branch of its own and other permissions' bits
  // stay.
  bits.allow &= ~bit;
  bits.deny &= ~bit;
  if (choice == PermissionSwitchValue::allow) bits.allow |= bit;
  if (choice == PermissionSwitchValue::deny) bits.deny |= bit;
  return bits;
}

}  // namespace korvella::app
