// The game of `counting10`: its GameIntroPage content and its ProblemKind.
#pragma once

struct ProblemKind;

// Draws the worked problem of the GameIntroPage.
void Counting10Intro();

// What the game poses.
const ProblemKind* Counting10Problems();
