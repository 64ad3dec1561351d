// The game of `counting`: its GameIntroPage content and its ProblemKind.
#pragma once

struct ProblemKind;

// Draws the worked problem of the GameIntroPage.
void CountingIntro();

// What the game poses.
const ProblemKind* CountingProblems();
