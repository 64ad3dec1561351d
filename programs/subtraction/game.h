// The game of `subtraction`: its GameIntroPage content and its ProblemKind.
#pragma once

struct ProblemKind;

// Draws the worked problem of the GameIntroPage.
void SubtractionIntro();

// What the game poses.
const ProblemKind* SubtractionProblems();
