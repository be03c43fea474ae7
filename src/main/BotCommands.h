#pragma once
// Scenario commands that play the game the way a person does: the joystick, the look drag and taps on the
// screen are their only hands. Nothing is teleported and no game field is written, so a route that passes
// is a route a player can walk.
//
//   walk-to OBJECT [within R] [until caught|until scene]
//                               plans on the navigation mesh, then steers along the corners with the
//                               joystick while the look turns to the way ahead; arrives within R (1.2 m) at
//                               the nearest point from which the target is in view; steps round a hunter in
//                               the way and taps a shut door on the way open. "until caught": a catch ends
//                               it (and must); "until scene": the next scene may end it (an exit walked into)
//   face OBJECT                 turns the view with look input until the object lies under the screen centre
//   use OBJECT                  a UI element: taps it; a world object: faces it and taps the centre
//   take ITEM [within R]        walks to the item, taps it, checks that it is gone, closes the found-item tip
//   type-code NOTE              stands square to the keypad and taps "CODE<d>" for each digit the note shows
//   crouch, stand               taps the crouch or the stand-up button and waits for the posture
//   hide [CABINET]              walks to the cabinet (the nearest walk when none is named) and hides in it
//   unhide                      taps the button that leaves the cabinet
//   lure HUNTER CABINET [within R] [tries N]
//                               hides while the hunter is heard walking, until she comes within R (4 m) on
//                               the player's floor to search it; the player stays hidden
//   keep-tapping CONTROL|none   a second thumb taps the control whenever it is on screen (a rewarded
//                               offer); from 27 s after a tap a walk backs away from a hunter on its floor
//                               that could reach it before the offer's 30 s run out
//   wait-until TARGET OP VALUE [timeout S]   steps frames until the condition holds (TARGET as in expect,
//                               or `scene`); at most S seconds of frames (60), counted while paused too
//   wait-until-near A B R, wait-until-far A B R [timeout S]   until the two objects are within / beyond R
//   wait-until-active NAME, wait-until-absent NAME [timeout S]
//   frames N, wait S            as the runner's, with a kept control still tapped
//   times                       prints the game time and the wall time of the run so far
//
// A command that cannot finish fails with where and why: the player's position, the target, the last path
// point, and a screenshot written to the data folder when a display is present. A scene replaced during a
// command (a catch on Hard, an escape) fails it, naming the new scene; nothing of the old one is touched.
namespace hush {

class ScenarioRunner;

void AddBotCommands(ScenarioRunner& runner);

}  // namespace hush
