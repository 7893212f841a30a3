#include "content/RunSettings.h"

namespace content {

RunSettings& Settings() {
  static RunSettings s;
  return s;
}

RunReport& Report() {
  static RunReport r;
  return r;
}

}  // namespace content
