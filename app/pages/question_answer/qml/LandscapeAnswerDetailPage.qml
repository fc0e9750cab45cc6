// The desktop dialog of one answer: the answer page in its dialog form, "Answer Detail" with the menu and the
// close control over the question's title, the answer and its comments, and the bar to like it and comment.
import QtQuick
import Korvella.QuestionAnswer

AnswerDetailPage {
    landscape: true
    implicitWidth: 820
    implicitHeight: 700
}
