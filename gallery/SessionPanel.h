#pragma once

#include "gallery/Panel.h"
#include "gallery/Session.h"

namespace velaro {

// The panel of a session as it stands: its groups in a fixed order, each with a stable id:
// "scene" (scene and view), "clock" (time over the scene's period, pause, steps and jumps),
// "joints" (the robot's), "light" and "material" (overrides of what the frame sends, each
// group with a way back to the model's own values), "uniforms" (those a learner declared,
// when there are any), "log" (the shader messages) and "help" (the keys). A lesson's
// session has its own view choice, its log and its help only. Groups the program drawing
// now has nothing for are left out.
Panel describePanel(const Session& session);

// Does to the session what the user did to one control of describePanel's panel, as the
// keys would where a key does the same. Returns false for an id the session has no control
// for now (a stale change from a panel drawn before the scene changed), changing nothing.
bool applyPanelChange(Session& session, const PanelChange& change);

}  // namespace velaro
