// One row of a post's flat comment list: a top-level comment or a reply with its author, the reply it answers,
// its text, first picture, send state or time, like control and, under the last loaded reply of a thread with
// more, "View more comments". What it shows is its list's entry for the row, handed in one value; the row sets
// its items from it, and makes its rarely shown parts from the list's set of parts.
import QtQuick
import Korvella.Circle

CommentRow {
    required index
    required entry
}
