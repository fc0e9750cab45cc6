// The conversation's pinned messages, newest pin first. A pin older than the cleared history is dimmed and only
// says it cannot be opened.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im
import Korvella.Home.Search

Item {
    id: view
    objectName: "searchPinView"
    property string communityId
    property alias channelId: pins.channelId
    readonly property alias pins: pins

    PinListModel { id: pins }
    ChannelSearchOpener { id: opener; communityId: view.communityId; channelId: view.channelId }

    LoadingIndicator2 { visible: !pins.loaded; anchors.centerIn: parent; size: 36 }
    NoSearchResultsWidget { objectName: "searchPinEmpty"; visible: pins.loaded && pins.count === 0; anchors.fill: parent }

    ListView {
        id: list
        objectName: "searchPinList"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        spacing: 8
        model: pins
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: Rectangle {
            id: row
            required property var message
            required property string messageId
            required property bool stale
            objectName: "searchPinRow_" + messageId
            width: list.width
            height: body.height + 16
            radius: 8
            color: Theme.tokens.colors.background01
            Column {
                id: body
                y: 8
                width: parent.width
                MessageLayout {
                    width: parent.width
                    opacity: row.stale ? 0.5 : 1
                    message: row.message
                    communityId: view.communityId
                    isPreview: true
                    interactive: false
                    enabled: false
                }
                Row {
                    objectName: "searchPinDeleted"
                    visible: row.stale
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    spacing: 4
                    KvlIcon { codePoint: 62170; size: 16; color: Theme.tokens.colors.redPrimary }
                    Text {
                        text: Tr.pinListRecordDeleted
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.redPrimary
                    }
                }
            }
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: row.stale ? Toast.warning(Tr.pinListCannotAccess) : opener.openMessage(row.messageId)
            }
        }
    }
}
