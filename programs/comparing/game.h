// The game of `comparing`: its GameIntroPage content and its ProblemKind.
#pragma once

struct ProblemKind;

// Draws the worked problem of the GameIntroPage.
void ComparingIntro();

// What the game poses.
const ProblemKind* ComparingProblems();
