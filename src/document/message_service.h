// The message box, the one service of the desktop that the model and the conversions call: to
// show a report or ask a question. UserInterface adds what only the commands need.
#pragma once

#include <cstdint>
#include <string_view>

namespace mirquet {

// Answer codes of the message box.
inline constexpr int16_t kAnswerOk = 1;
inline constexpr int16_t kAnswerCancel = 2;
inline constexpr int16_t kAnswerYes = 6;
inline constexpr int16_t kAnswerNo = 7;

enum class Buttons { Ok, OkCancel, YesNo };
enum class DefaultButton { First, Second };

class MessageService {
  public:
    virtual ~MessageService() = default;

    // Shows a modal message box; each CR in the prompt starts a new line. Returns the answer code.
    virtual int16_t messageBox(std::string_view prompt, Buttons buttons,
                               DefaultButton defaultButton, std::string_view title) = 0;
};

}  // namespace mirquet
