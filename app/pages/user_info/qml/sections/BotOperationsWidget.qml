// A bot's buttons on the phone card: "Add App" and, once installed, "Message"; a terminated or restricted app
// says so in red instead.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: root
    objectName: "botOperationsWidget"
    required property QtObject sections
    signal addApp()
    signal message()
    readonly property string state_: sections.botState
    clip: true
    implicitHeight: state_ === "" ? 0 : state_ === "buttons" ? buttons.height + 16 : notice.implicitHeight + 16
    Behavior on implicitHeight { NumberAnimation { duration: 200 } }
    Text {
        id: notice
        objectName: "botOperationsNotice"
        x: 16
        y: 8
        width: parent.width - 32
        visible: root.state_ === "terminated" || root.state_ === "restricted"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.state_ === "restricted" ? Tr.uisBotRestricted : Tr.uisBotTerminated
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.redPrimary
    }
    Row {
        id: buttons
        x: 16
        y: 8
        visible: root.state_ === "buttons"
        spacing: 8
        readonly property real slot: root.sections.botInstalled ? (root.width - 32 - 8) / 2 : root.width - 32
        AppFilledButton {
            objectName: "botOperationsAddApp"
            width: buttons.slot
            label: Tr.botAppAdd
            glyph: 0xF215
            pressHandler: () => root.addApp()
        }
        AppOutlinedButton {
            objectName: "botOperationsMessage"
            visible: root.sections.botInstalled
            width: buttons.slot
            label: Tr.uisMessage
            glyph: 0xF15A
            pressHandler: () => root.message()
        }
    }
}
