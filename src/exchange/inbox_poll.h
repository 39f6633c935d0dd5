#pragma once
// One tick of the inbox import, run by the main window's timer every ten
// seconds: export databases are merged (not while a download writes the
// inbox), marked and JPEG pictures go to Photos/, text recipe files are
// imported. `timer` (the main window's, when there is one) is stopped while
// the tick runs and re-armed for ten seconds on every way out.

namespace vb {
class TimerControl;
}

void subInboxTick(vb::TimerControl* timer);
