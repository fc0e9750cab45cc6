// The feedback route on the desktop: the feedback view in a card over the window. Opened for a ban (of the
// account or a community) it starts on the ban's preset type; the route's target goes with the feedback.
import QtQuick
import Korvella.Design
import Korvella.Settings
import Korvella.WebPc.Settings

Rectangle {
    id: card
    objectName: "userFeedbackRouteDialog"
    readonly property bool forBan: route.source === "accountBanned" || route.source === "communityBanned"
    implicitWidth: Math.min(880, (Window.window ? Window.window.width : 1280) - 80)
    // As tall as the form, scrolling only in a window too short for it.
    implicitHeight: Math.min(feedbackView.contentHeight + 2, (Window.window ? Window.window.height : 800) - 40)
    radius: 16
    color: Theme.tokens.colors.fill04
    border { width: 1; color: Theme.tokens.colors.border05 }
    FeedbackPageModel { id: route }

    UserFeedbackDesktopDialog {
        id: feedbackView
        anchors { fill: parent; margins: 1 }
        interactive: contentHeight > height
        source: route.source
        presetReasonId: card.forBan ? 5 : -1
    }
}
