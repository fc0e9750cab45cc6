// The phone's first feedback page: the issue types; a choice opens the form with this page's source.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "feedbackTypeSelectPage"
    title: Tr.feedbackTitle
    FeedbackPageModel { id: feedback }
    FeedbackTypeSelectView {
        width: parent.width
        onSelected: (reason) => feedback.choose(reason.id, reason.text)
    }
}
