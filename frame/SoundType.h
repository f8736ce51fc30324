// Names of every sound and music track. A clip's file name is its member's
// name exactly; `none` is the no-sound value that sound fields default to.
// Each member's value is its position in this list, 0 to 218.
#pragma once

#include "engine/data/Enum.h"

// clang-format off
PP_ENUM(SoundType,
    /*   0 */ click1, click2, click3, click4, eatFood1,
              eatFood2, CEEat, ChangeClothes, changeWeather, openDoor,
    /*  10 */ openBanshi, closeBanshi, compoundFood, clickLight, mao,
              lu, shizi, tuzi, houzi, niao,
    /*  20 */ hema, gou, zhu, yang, baozi,
              banma, niu, kaola, xiongmao, bianfu,
    /*  30 */ lang, songshu, qie, huli, none,
              openChouTi, closeChouTi, addCoffee, huaZhuang, dropWater,
    /*  40 */ huasa, eraser, waterPool, BackBtn, PutInTrash,
              getCoin, confirm, closeConfirm, openConfirm, wrongNum,
    /*  50 */ unlockFurniture, putFurniture, toiletPaper, pressCam, openShelf,
              closeShelf, inWater, seeding, grow, manure,
    /*  60 */ water, coffeeMechine, collectLtool, drink, SelectRoom_Bg,
              ElvesHole_Bg, GroundBase_Bg, Dungeon_Bg, UndergroundLab_Bg, DesignWand,
    /*  70 */ DragonDen_Bg, CookFood, Remains_Bg, enterBtn, redDragon_Fire,
              smallRedDragon, smallBlackDragon, redDragon_Sleep, DD_Spider, PurpleDragon_Coin,
    /*  80 */ PurpleDragon_Jump, PurpleDragon_GuanJump, PurpleDragon_Fish, DD_PuBu, OpenTreasureBox,
              coldAir, breakeWall, openSkull, clickFlag, bubbles,
    /*  90 */ DD_PurpleFlag, fireBat, clickKnife, starLightAndMushroom, starLight,
              clickCoin1, clickCoin2, clickTreasure, putRightPos, showFoodMat,
    /* 100 */ finStep, berry, dragonFire, finished, flapMeat,
              spice, cutApple, putApple, littleSpring, seedFlower,
    /* 110 */ openBox, woodDoor, mushroomHello, wrongOpenBox, colorStoneRight,
              colorStoneWrong, openStoneDoor, qiuQian, unicorn, openTreasurePlace,
    /* 120 */ blink, closeJail, halfOpenJail, openJail, eyeRotate,
              putDownBridge, upBridge, showWand, wandChangeChip, openLightShield,
    /* 130 */ GB_openTreasureDoor, breakGuan, RM_showYiJia, RM_hideYiJia, magicDoor,
              paint1, paint2, paint3, magicBtn1, magicBtn2,
    /* 140 */ magicBtn3, magicBtn4, ropeway, RM_changeWeather, spiderMove,
              goldStatue, RM_pan, lightStatue, openShadow, openToilet,
    /* 150 */ closeToilet, shower, lianzi, flower, flowerKettel,
              bubble, dezo_piano, dezo_guitar, dezo_accordion, dezo_voiceBox,
    /* 160 */ dezo_drum, rotateRune, magic, fountain, dezo_voice,
              throughHole, boyLaugh1, boyLaugh2, girlLaugh1, girlLaugh2,
    /* 170 */ girlLaugh3, boyYue, randomYue, charaYue, girlYue,
              bing1, bing2, bing3, cydClick1, cydClick2,
    /* 180 */ cydClick3, CYD_kettle, cyd_jt, cyd_xsq, cyd_dsq,
              cyd_gu, cyd_click, djs_lb, clic_djs, click_3,
    /* 190 */ click_effect, click_hand, click_lb, click_tg, click_yu,
              cyd_mg, cyd_ygP, cyd_ygS, jds_effect, djs_fen,
    /* 200 */ djs_lan, kejidan, daoniunai, jiaoban, endOK,
              kaozhi, daotangjiang, cyd_cjl, zz1, zz2,
    /* 210 */ caiyundao, caomei, dujiaoshou, jinglingdao, liuxingdao,
              qiaokeli, xiaolu, xueguo, yuegong);
// clang-format on
