// The quest items (tools and hint scrolls). Each member name is also a
// container kind, so a tool fits only its own target.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(LToolsEnum, Patchment, Hexagram, DeerHorn, Apple, Flour, Butter, Spice, Sugar, Berries, Meat, Crystal_Yellow,
        Crystal_Green, Crystal_Red, Crystal_Blue, OxHor, Soil, HollyWater, OldBook, JigsawPuzzle_LD, JigsawPuzzle_LU,
        JigsawPuzzle_RD, Crown, FlowerKey, Seed, CrystalKey, Reel_Purple, Reel_Blue, Reel_Yellow, ApplePie, Steak,
        DeerHorn1, Crystal_05, Crystal_06);
