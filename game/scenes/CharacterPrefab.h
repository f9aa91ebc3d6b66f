// The store's characters, built from simple shapes: ten customers (adults and children of both sexes, in
// their own colours and heights), the thief and the police officer. Each stands on its feet at its origin,
// faces its local +z, and is posed by CharacterAnimation through its Animator.
#pragma once

#include "game/store/CustomerTemplate.h"
#include "platform/engine/Math.h"

#include <vector>

struct LevelSceneObjects;

enum class HairStyle { Short, Long, Ponytail, Bun, Curly, Beanie, PoliceCap, None };

struct CharacterLook {
    const char* name = "Character";
    float height = 1.7f;
    bool isKid = false;
    bool isFemale = false;
    engine::Color skin;
    engine::Color hair;
    engine::Color shirt;
    engine::Color trousers;
    engine::Color shoes;
    HairStyle hairStyle = HairStyle::Short;
    bool skirt = false;
    bool glasses = false;
    bool mask = false;
    bool badge = false;
    // Bands of this colour round the shirt (fully transparent: none), and a sack slung on the back.
    engine::Color stripes{0, 0, 0, 0};
    bool sack = false;
};

// The characters' numbers: customers 1 to 10, then the thief and the police officer.
inline constexpr int kThiefId = 100;
inline constexpr int kPoliceId = 101;

// The customers' looks, in number order (customer n is entry n - 1).
const std::vector<CharacterLook>& CustomerLooks();
const CharacterLook& ThiefLook();
const CharacterLook& PoliceLook();
// A character of `look` under `parent`, with its Animator and rig driver.
engine::SceneObject& BuildCharacter(const CharacterLook& look, engine::Transform* parent);
// The template of a customer look (number `id`).
CustomerTemplate CharacterTemplate(int id, const CharacterLook& look, bool isPoolCustomer);

// Gives the map its customers, thief and police officer, and the shopper spawner its people.
void BuildCustomers(LevelSceneObjects& objects);
