// The headless demo of `hoprace-headless play`, shown until the window front end exists.
#pragma once

// Runs the demo for `seconds` of game time and prints what happened; returns the exit status.
int RunDemo(double seconds);
