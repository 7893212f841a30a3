// Stars from the missions, the mission texts, and the best rating kept in the profile.
#include <gtest/gtest.h>

#include <memory>

#include "../fighters/FighterFixture.h"
#include "engine/ui/Text.h"
#include "match/MissionController.h"
#include "match/MissionInfoLoad.h"
#include "profile/PlayerPersistentData.h"

using brawlix::Mission3;
using brawlix::MissionController;

// The player is published as Player::instance before the controller is created, and one frame runs
// before the test body, so each test starts with both in place.
class Missions : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    player = MakePlayer();
    brawlix::Player::instance = player;
    missions = engine::GameObject::Create("Missions")->AddComponent<MissionController>();
    rt.Frame();
  }
  brawlix::Player* player = nullptr;
  MissionController* missions = nullptr;
};

// The third star depends on the second: 499 of 1000 is 49.9 %, below the 50 % asked, so the rating
// stays 1 even though no item was used. Limits are inclusive: 3 headshots of 3 and 60 seconds of
// 60 pass, 61 seconds fails.
TEST_F(Missions, StarTable) {
  struct Case {
    int health;
    Mission3 type;
    int number;
    bool usedItem;
    int headshots;
    int seconds;
    int stars;
  };
  // Second mission 50 % of 1000 health throughout.
  for (Case c : {Case{499, Mission3::DontUseItem, 0, false, 0, 0, 1},  // just below: the third is not looked at
                 Case{499, Mission3::Headshot, 0, false, 9, 0, 1},
                 Case{500, Mission3::DontUseItem, 0, false, 0, 0, 3},  // at the threshold
                 Case{1000, Mission3::DontUseItem, 0, true, 0, 0, 2}, Case{800, Mission3::Headshot, 3, true, 2, 0, 2},
                 Case{800, Mission3::Headshot, 3, true, 3, 0, 3},  // at the count
                 Case{800, Mission3::CompleteLevelInTime, 60, true, 0, 60, 3},
                 Case{800, Mission3::CompleteLevelInTime, 60, true, 0, 61, 2}}) {
    // Each case starts with an empty profile. The profile keeps the best rating, so the 3 stars of
    // one case would otherwise hide the 2 of the next.
    engine::Prefs::UseMemory();
    player->health = c.health;
    // The level comes before the chapter here, while GetLevelStar below takes the chapter first.
    missions->SetMission(50, c.type, c.number, 4, 0);
    missions->MissionReset();
    // Written after the reset, so these are the values the rating is worked out from.
    missions->missionChanging = {c.usedItem, c.headshots, c.seconds};
    EXPECT_EQ(missions->GetMissionStar(), c.stars) << c.health << " type " << static_cast<int>(c.type);
    EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(0, 4), c.stars);
  }
}

TEST_F(Missions, AWorseReplayShowsItsOwnRatingAndKeepsTheBest) {
  missions->SetMission(50, Mission3::DontUseItem, 0, 2, 1);
  player->health = 1000;
  EXPECT_EQ(missions->GetMissionStar(), 3);
  // 10 % health misses the 50 % mission. The profile is not cleared between the two ratings,
  // because the kept 3 is what the last check reads.
  player->health = 100;
  EXPECT_EQ(missions->GetMissionStar(), 1);
  EXPECT_EQ(brawlix::PlayerPersistentData::GetLevelStar(1, 2), 3);
}

TEST_F(Missions, TextsPutTheNumberInPlaceOfTheTemplatesDigit) {
  missions->SetMission(120, Mission3::Headshot, 3, 0, 0);
  auto t = missions->MissionTexts();
  EXPECT_EQ(t[0], "Kill all enemies");
  EXPECT_EQ(t[1], "Have 120% health left");
  EXPECT_EQ(t[2], "Headshot 3 times");
  missions->SetMission(50, Mission3::CompleteLevelInTime, 45, 0, 0);
  EXPECT_EQ(missions->MissionTexts()[2], "Complete level in 45 seconds");
  missions->SetMission(50, Mission3::DontUseItem, 0, 0, 0);
  EXPECT_EQ(missions->MissionTexts()[2], "Don't use any items");
}

TEST_F(Missions, ThePopUpSetsTheLevelsMissionsShowsItsBestRatingAndStartsIt) {
  auto* go = engine::GameObject::Create("Mission PopUp");
  auto* popup = go->AddComponent<brawlix::MissionInfoLoad>();
  popup->textLevelName = engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
  // The pop-up's texts and stars are wired by hand and must be in place before Load fills them.
  for (int i = 0; i < 3; ++i) {
    popup->textMissions.emplace_back(
        engine::GameObject::Create("Mission", go->transform())->AddComponent<engine::Text>());
    popup->starList.emplace_back(engine::GameObject::Create("Star", go->transform()));
  }
  auto chapter = std::make_shared<brawlix::Chapter>();
  chapter->id = 2;
  // The 2 after the level id is the best rating, so the second star is on and the third off.
  popup->Load(chapter, 4, 2, "Harbour - Level 5", brawlix::Background::City, 60, Mission3::Headshot, 5);
  EXPECT_EQ(missions->mission2Number, 60);
  EXPECT_EQ(missions->mission3type, Mission3::Headshot);
  EXPECT_EQ(missions->mission3Number, 5);
  EXPECT_EQ(missions->LevelId(), 4);
  EXPECT_EQ(missions->ChapterId(), 2);
  EXPECT_EQ(popup->textLevelName->text(), "Harbour - Level 5");
  EXPECT_EQ(popup->textMissions[1]->text(), "Have 60% health left");
  EXPECT_EQ(popup->textMissions[2]->text(), "Headshot 5 times");
  EXPECT_TRUE(popup->starList[1]->activeSelf());
  EXPECT_FALSE(popup->starList[2]->activeSelf()) << "as many stars as the best rating";
  // -1 means the callback never ran, -2 that it got no chapter or the wrong one.
  int started = -1;
  brawlix::MissionInfoLoad::startStoryLevel = [&](std::shared_ptr<const brawlix::Chapter> c, int level) {
    started = c && c->id == 2 ? level : -2;
  };
  popup->StartStoryMode();
  // The callback is static and captures a local by reference, so it must be cleared before the
  // test returns.
  brawlix::MissionInfoLoad::startStoryLevel = nullptr;
  EXPECT_EQ(started, 4);
  EXPECT_EQ(missions->mission3Number, 5) << "the missions set here stay in force";
}
