// Whether a hang-up is still closing the call screen: openings wait behind it, and the call page neither rings
// back nor minimises while it is true. Close paths may overlap; the flag holds until the last one has ended.
#pragma once

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace korvella::call {

class ImmediateHangupClosingNotifier {
 public:
  static void begin();
  // Without a matching `begin`, nothing changes.
  static void end();
  static bool closing();
  // Returns once no close path is open any more (at once when none is).
  static QCoro::Task<> waitForCompletion();
};
// True while a hang-up runs, so that call controls go back to "call" at once rather than when the room has closed.
extern const provider::StateProvider<bool> immediateHangupClosingProvider;

}  // namespace korvella::call
