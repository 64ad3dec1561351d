// The game of `addition`: its GameIntroPage content and its ProblemKind.
#pragma once

struct ProblemKind;

// Draws the worked problem of the GameIntroPage.
void AdditionIntro();

// What the game poses.
const ProblemKind* AdditionProblems();
