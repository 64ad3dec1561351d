// Lesson pages: what the page tables of the five lessons are built from.
#pragma once
