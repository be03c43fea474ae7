#pragma once
// Scenario commands that play the game the way a person does: the joystick, the look drag and taps on the
// screen are their only hands. Nothing is teleported and no game field is written, so a route that passes
// is a route a player can walk.
//
//   walk-to OBJECT [within R]   plans on the navigation mesh, then steers along the corners with the
//                               joystick while the look turns to the way ahead; arrives within R (1.2 m)
//   face OBJECT                 turns the view with look input until the object lies under the screen centre
//   use OBJECT                  a UI element: taps its middle; a world object: faces it and taps the centre
//   crouch, stand               taps the crouch or the stand-up button and waits for the posture
//   hide [CABINET]              walks to the cabinet (the nearest walk when none is named) and hides in it
//   unhide                      taps the button that leaves the cabinet
//   wait-until TARGET OP VALUE [timeout S]   steps frames until the condition holds (TARGET as in expect,
//                               or `scene`); at most S seconds of frames (60), counted while paused too
//   times                       prints the game time and the wall time of the run so far
//
// A command that cannot finish fails with where and why: the player's position, the target, the last path
// point, and a screenshot written to the data folder when a display is present.
namespace hush {

class ScenarioRunner;

void AddBotCommands(ScenarioRunner& runner);

}  // namespace hush
