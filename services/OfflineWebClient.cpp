/*
 * Both requests ignore the address and settle their result when called: without a script entry
 * they fail, otherwise the script's next reply decides. ServiceQueue then hands the result to
 * done.
 */
#include "services/OfflineWebClient.h"

#include "services/ServiceQueue.h"
#include "services/ServiceScript.h"

namespace brawlix {

void OfflineWebClient::GetText(const std::string&, std::function<void(std::string)> done) {
  const bool online = script_.Scripted("web.probe");
  ServiceStep step = online ? script_.Next("web.probe") : ServiceStep{ServiceReply::Fail, -1};
  std::string text = step.reply == ServiceReply::Fail ? std::string() : std::string("<html>online</html>");
  ServiceQueue::Deliver(step, kDelay, alive_, [done, text] {
    if (done) done(text);
  });
}

void OfflineWebClient::GetPicture(const std::string&, std::function<void(engine::Vec2)> done) {
  const bool online = script_.Scripted("web.picture");
  ServiceStep step = online ? script_.Next("web.picture") : ServiceStep{ServiceReply::Fail, -1};
  // PromotionManager takes a size without positive sides as not loaded; 256 by 256 passes its
  // test.
  engine::Vec2 size = step.reply == ServiceReply::Fail ? engine::Vec2{} : engine::Vec2{256, 256};
  ServiceQueue::Deliver(step, kDelay, alive_, [done, size] {
    if (done) done(size);
  });
}

}  // namespace brawlix
