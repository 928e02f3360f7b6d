#pragma once

#include "game/model/AchievementStatementType.h"

#include <string>

namespace varmo {

class ContentNode;
class IAchievementFacade;

// One unlock condition of an achievement, as the catalogue states it. What progress and info mean depends on
// the kind: a threshold for inviteFriends and itemObtained, an achievement id for completion, and for
// itemObtained info names the user-record list whose set elements are counted.
struct AchievementStatement {
    AchievementStatementType type = AchievementStatementType::setup;
    std::string progress;
    std::string info;

    // Whether the condition holds now. Throws FormatError when a threshold is not a decimal integer, and for
    // a list entry that is not a barred int list.
    bool CheckStatement(const IAchievementFacade& facade) const;
    // Whether more than threshold elements of the list entry are not zero.
    bool CountItems(const IAchievementFacade& facade, const std::string& entryName, int threshold) const;
};

// JSON form: an object with "type", and "progress" and "info" where the kind reads them.
void ReadContent(const ContentNode& node, AchievementStatement& target);

} // namespace varmo
