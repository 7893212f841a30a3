#include "match/BodyCorpse.h"

namespace brawlix {

void BodyCorpse::LiveAction() {}

}  // namespace brawlix
