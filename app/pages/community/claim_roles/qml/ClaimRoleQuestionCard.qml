// One question of the settings list: "question-N（kind）" with its more menu, the title, and per option its
// text and the roles it grants (a red warning when none of them is left).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: card
    property var question: ({})
    // A phone's more control: an outlined button and a narrower menu.
    property bool compact: false
    signal editRequested()
    signal deleteRequested()
    objectName: "claimRoleQuestion_" + question.id
    height: column.height + 24
    radius: 8
    color: Theme.tokens.colors.background03

    Column {
        id: column
        x: 16
        y: 12
        width: card.width - 32
        spacing: 8
        Item {
            width: column.width
            height: 28
            Text {
                objectName: "questionHeading"
                anchors.verticalCenter: parent.verticalCenter
                text: card.question.heading || ""
                font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                color: Theme.controls.schemePrimary
            }
            AppContextMenu {
                id: menu
                objectName: "questionMenu"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 28
                height: 28
                menuWidth: card.compact ? 150 : 220
                direction: 4
                items: [{ label: Tr.crEdit, icon: 0xF253, onTap: () => card.editRequested() },
                        { label: Tr.crDelete, icon: 0xF170, dangerous: true, onTap: () => card.deleteRequested() }]
                KvlTooltip {
                    anchors.fill: parent
                    message: Tr.crMore
                    AppIconButton {
                        objectName: "questionMore"
                        anchors.fill: parent
                        variant: card.compact ? ButtonStyle.IconButtonVariant.Outlined : ButtonStyle.IconButtonVariant.Standard
                        glyph: 0xF182
                        tapHandler: () => menu.computeAndOpenAnchor()
                    }
                }
            }
        }
        Text {
            width: column.width
            wrapMode: Text.Wrap
            text: card.question.title || ""
            font { family: Theme.controls.fontFamily; pixelSize: 15 }
            color: Theme.tokens.colors.text01
        }
        Repeater {
            model: card.question.options || []
            delegate: Column {
                id: option
                required property var modelData
                width: column.width
                spacing: 6
                Rectangle { width: option.width; height: 1; color: Theme.tokens.colors.line01 }
                Text {
                    width: option.width
                    wrapMode: Text.Wrap
                    text: option.modelData.content
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                }
                Row {
                    spacing: 4
                    KvlIcon {
                        visible: option.modelData.warning
                        codePoint: 0xF224
                        size: 14
                        color: Theme.tokens.colors.redPrimary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        objectName: option.modelData.warning ? "optionRolesWarning" : "optionRolesLabel"
                        text: Tr.crRolesAfterAnswering
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: option.modelData.warning ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text03
                    }
                }
                ClaimRoleChips { width: option.width; roles: option.modelData.roles; visible: roles.length > 0 }
            }
        }
    }
}
