// "Frequently used commands" of a bot's profile card: the bot's commands this viewer may use here, each
// opening its command; "View more" shows all of them. It takes no space when there is nothing to list.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: root
    objectName: "botCommandsSection"

    property alias communityId: commands.communityId
    property alias channelId: commands.channelId
    property alias botId: commands.botId
    property alias joined: commands.joined
    readonly property alias model: commands
    // A command opened or "View more" was chosen: the card around it closes.
    signal leaving()

    implicitWidth: 280
    implicitHeight: commands.shown ? titleRow.height + section.implicitHeight : 0
    height: implicitHeight
    clip: true
    visible: height > 0
    Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    BotCommandsSectionModel { id: commands }

    // Where "View more" puts its sheet: an item that outlives the card around this section.
    property Item sheetHost: null

    function viewMore() {
        if (!sheetHost) return
        const dialog = allCommands.createObject(sheetHost, {
            channelId: commands.channelId, communityId: commands.communityId, botId: commands.botId })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
        root.leaving()
    }

    // The title, elided before "View more" at its right end.
    Item {
        id: titleRow
        width: parent.width
        height: title.implicitHeight + 16
        Text {
            id: title
            y: 8
            width: parent.width - more.width - 8
            text: Tr.botCommandsFrequentlyUsed
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: 600
            lineHeight: 1.43
            color: Theme.tokens.colors.text02
        }
        Text {
            id: more
            objectName: "botCommandsViewMore"
            anchors.right: parent.right
            y: 8
            width: Math.min(implicitWidth, parent.width / 2)
            text: Tr.botCommandsViewMore
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            lineHeight: 1.43
            color: Theme.tokens.colors.text03
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: root.viewMore() }
        }
    }

    FormSection {
        id: section
        y: titleRow.height
        width: parent.width
        verticalPadding: false
        Repeater {
            model: commands
            delegate: ListItem {
                objectName: "botCommandsRow"
                required property string name
                required property bool opens
                required property int index
                title: name
                trailing: opens ? chevron : null
                tapHandler: opens ? function() { commands.open(index); root.leaving() } : null
            }
        }
    }
    Component { id: chevron; ListItemChevron {} }
    Component { id: allCommands; AppCommandsDialog {} }
}
