// The composer's reply and edit bar: a reply wins over an edit; nothing shows
// without either. It sits flush on the field box below it, and is made at the
// first reply or edit.
import QtQuick
import Korvella.Design

Item {
    id: root

    property var session: null
    readonly property bool shown: session !== null && (session.replying || session.editing)

    visible: shown
    implicitHeight: shown ? 40 : 0

    Loader {
        property bool built: false
        anchors.fill: parent
        active: built || root.shown
        onLoaded: built = true
        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: -8  // under the field box's top edge, so the corners join
                radius: 8
                color: Theme.tokens.colors.background02
                border.width: 1
                border.color: Theme.tokens.colors.border01
            }

            QuoteMessageBar {
                objectName: "quoteBar"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                isEditing: root.session !== null && root.session.editing
                content: root.session !== null ? root.session.replyExcerpt : ""
                authorName: root.session !== null ? root.session.replyAuthorName : ""
                header: root.session !== null ? root.session.replyOrigin : ""
                onClose: root.session.closeBar()
            }
        }
    }
}
