#pragma once
// {"print": "promotion"}: the promotion handlers of the loaded scenes (docs/automation.md).
namespace sp {
class AutomationDriver;
}

void addPromotionPrinter(sp::AutomationDriver& driver);
