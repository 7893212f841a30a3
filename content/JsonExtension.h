#pragma once
// Reads the level data files: "Chapter/Chapter 1" .. "Chapter/Chapter 3" hold a Chapter, "Endless"
// a single Level. Every value is checked at load; a fault throws content::DataError naming the
// file, the level, the wave and the field ("Resources/Chapter/Chapter 2.json: field
// 'levels[4].enemyWaves[1].enemySpawns[2].skin' ..."), so nothing half-read reaches a fight.
#include <memory>
#include <string>

#include "match/IngameBaseClasses.h"

namespace content {

class JsonExtension {
 public:
  // The resource at path + fileName (joined as they stand, no separator added).
  template <class T>
  static std::shared_ptr<const T> Load(const std::string& fileName, const std::string& path);
};

template <>
std::shared_ptr<const brawlix::Chapter> JsonExtension::Load<brawlix::Chapter>(const std::string& fileName,
                                                                              const std::string& path);
template <>
std::shared_ptr<const brawlix::Level> JsonExtension::Load<brawlix::Level>(const std::string& fileName,
                                                                          const std::string& path);

// The same checks on text in hand; `resource` names it in errors ("Chapter/Chapter 2").
std::shared_ptr<const brawlix::Chapter> ChapterFromText(const std::string& text, const std::string& resource);
std::shared_ptr<const brawlix::Level> SurvivalFromText(const std::string& text,
                                                       const std::string& resource = "Endless");

// Chapters the game ships, counted from 1.
inline constexpr int kChapterCount = 3;
using brawlix::kSurvivalWaveCycle;

// "Chapter/Chapter N" loaded once and kept (N from 1); the survival file likewise.
std::shared_ptr<const brawlix::Chapter> GetChapter(int number);
std::shared_ptr<const brawlix::Level> GetEndless();
// Forgets the kept files (tests that swap the assets folder).
void ResetLevelData();

}  // namespace content
