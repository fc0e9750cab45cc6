// The tips strip above the centre and right panes: the current tip, or nothing at all (0 high). While a tip with
// an outside action shows, a press anywhere else in the window runs it and still reaches what lies under it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.WebPc.Components

Item {
    id: strip
    objectName: "topTipsWindow"
    readonly property int tip: TopTipsWidgetNotifier.tip
    height: email.item ? email.item.height : voice.item ? voice.item.height : 0

    // The reminder's view belongs to the sign-in screens, which the running client always holds.
    Loader {
        id: email
        width: strip.width
        source: strip.tip === TopTipsWidgetNotifier.EmailVerification
                ? "qrc:/qt-project.org/imports/Korvella/SignIn/EmailVerificationTips.qml" : ""
    }
    Loader {
        id: voice
        width: strip.width
        sourceComponent: strip.tip === TopTipsWidgetNotifier.VoiceRoomDisplaced ? displaced : null
    }
    // Presses on the tip stay on it.
    MouseArea { width: strip.width; height: strip.height; enabled: strip.height > 0; z: -1 }

    Item {
        parent: strip.Window.contentItem ? strip.Window.contentItem : strip
        anchors.fill: parent
        z: 1e6
        PointHandler {
            grabPermissions: PointerHandler.ApprovesTakeOverByAnything
            onActiveChanged: {
                if (!active || strip.tip === TopTipsWidgetNotifier.None) return
                const p = parent.mapToItem(strip, point.position.x, point.position.y)
                if (p.x < 0 || p.y < 0 || p.x >= strip.width || p.y >= strip.height) TopTipsWidgetNotifier.tapOutside()
            }
        }
    }

    Component {
        id: displaced
        Item {
            objectName: "voiceRoomDisplacedTips"
            width: strip.width
            height: 40
            Rectangle {
                width: parent.width
                height: 36
                radius: 6
                color: Theme.tokens.colors.schemesErrorContainer
                Row {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 104)
                    spacing: 4
                    KvlIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 61749
                        size: 20
                        color: Theme.tokens.colors.schemesOnErrorContainer
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - 24 - 12 - reconnect.width)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: Tr.topTipsVoiceDisplaced
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.schemesOnErrorContainer
                    }
                    Item { width: 8; height: 1 }
                    AppTextButton {
                        id: reconnect
                        objectName: "voiceRoomDisplacedReconnect"
                        anchors.verticalCenter: parent.verticalCenter
                        label: Tr.topTipsReconnect
                        size: ButtonStyle.ButtonSize.Medium
                        onClicked: TopTipsWidgetNotifier.reconnect()
                    }
                }
                Item {
                    anchors.right: parent.right
                    width: 52
                    height: parent.height
                    AppIconButton {
                        objectName: "voiceRoomDisplacedClose"
                        anchors.centerIn: parent
                        glyph: 61862
                        iconSize: 16
                        padding: 2
                        iconColor: Theme.tokens.colors.schemesOnErrorContainer
                        tapHandler: () => TopTipsWidgetNotifier.close()
                    }
                }
            }
        }
    }
}
