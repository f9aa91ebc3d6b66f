// The card terminal of card levels (screen, 3 × 4 keypad, card slot) and the customer's card.
#pragma once

struct LevelSceneObjects;

// Builds the terminal into `objects` and gives the money spawner the card's look (after the floor and the
// drawer, before the level flow).
void BuildPosMachine(LevelSceneObjects& objects);
