// Container kinds. Items list the kinds they fit; every quest tool has a kind
// of the same name, so a tool fits only its own target.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(_MyTitleEnum, ground, groundVessel, rock, chair, shelf, trash, justCharacter, food, cup, neverIn, door, yijia,
        Glasses, characters_hand, characters_Tou, characters_body, character_Mouth, characters_Wing, animal, hatShelf,
        CoffeeKettle, juiceFruit, coffeeCup, ground_mini, groundVessel_mini, rock_mini, chair_mini, shelf_mini,
        trash_mini, justCharacter_mini, food_mini, cup_mini, Patchment, Hexagram, DeerHorn, Apple, Flour, Butter,
        Spice, Sugar, Berries, Meat, Crystal_Yellow, Crystal_Green, Crystal_Red, Crystal_Blue, OxHor, Soil,
        HollyWater, OldBook, JigsawPuzzle_LD, JigsawPuzzle_LU, JigsawPuzzle_RD, Crown, FlowerKey, Seed, CrystalKey,
        Reel_Purple, Reel_Blue, Reel_Yellow, hangCooker, woods, tags, guo, pen, torch, weaponRack, fishCan,
        dragonCoin, ddCooker, ddTower, ApplePie, Steak, DeerHorn1, CYD_ZZD, CYD_ZZD01, QINGSE, HSQQ, HSQQ01,
        Crystal_05, Crystal_06, cydYDkettle, soup, djs_Vessel);
