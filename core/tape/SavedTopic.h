// Sending a topic's current results to a tape.
#pragma once

namespace fb {

class Tape;
class Topic;

// Puts the topic's tape record (the fields it sends to the tape) on top of
// the tape; a topic that sends no field adds nothing, though the tape still
// counts as changed. Answers whether a record was added.
bool addSavedTopic(Tape& tape, Topic& topic);

} // namespace fb
