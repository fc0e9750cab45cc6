// The translation under a sent text message: a spinner while the first one loads, then the translated text and
// its menu (cancel, copy, change language).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Column {
    id: root
    objectName: "translationFooter"
    required property imMessage message
    // Follows the translation store (none for unsent or system messages).
    readonly property MessageTranslation state_: MessageTranslation { message: root.message }
    readonly property bool hasText: state_.hasText
    // Whether there is anything to show (a host's visibility does not feed back into it).
    readonly property bool shown: state_.shown
    spacing: 0
    visible: shown

    Item {
        objectName: "translationSpinner"
        visible: root.state_.loading
        width: parent ? parent.width : 0
        height: visible ? 32 : 0
        Item {
            anchors.right: parent.right
            y: 8
            width: 16
            height: 24
            KvlIcon { anchors.centerIn: parent; codePoint: 0xF287; size: 16; color: Theme.tokens.colors.primary02
                RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: parent.visible } }
            KvlIcon { anchors.centerIn: parent; codePoint: 0xF20D; size: 8.25; color: Theme.tokens.colors.primary02 }
        }
    }
    Column {
        visible: root.hasText
        width: parent ? parent.width : 0
        Rectangle { width: parent.width; height: 16; color: "transparent"
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 1; color: Theme.tokens.colors.line07 } }
        Text {
            objectName: "translationText"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.hasText ? root.state_.text : ""
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            lineHeight: 1.5
            color: Theme.tokens.colors.text01
        }
        Item { width: 1; height: 10 }
        Row {
            width: parent.width
            spacing: 4
            KvlIcon { codePoint: 0xF2D7; size: 16; color: Theme.tokens.colors.icon03 }
            Text { text: Tr.translationLabel; font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.icon03 }
            Item { width: Math.max(0, parent.width - 150); height: 1 }
            AppContextMenu {
                id: menu
                objectName: "translationMenu"
                width: 24
                height: 24
                menuWidth: 220
                direction: 4
                onOpenChanged: (v) => MessageMenuActions.menuLock = v
                items: []
                function openMenu() {
                    const current = MessageMenuActions.channelLang(root.message.channelId)
                    const langs = MessageMenuActions.languages().map(l => ({
                        label: l.label, trailing: { kind: "check", value: l.name === current },
                        onTap: () => MessageMenuActions.setTranslationLang(root.message, l.name) }))
                    items = [
                        { label: Tr.translationCancel, icon: 0xF21B, dangerous: true, onTap: () => MessageMenuActions.untranslate(root.message) },
                        { label: Tr.translationCopy, icon: 0xF1EC, onTap: () => { if (root.hasText) MessageMenuActions.copyText(root.state_.text, Tr.translationCopied) } },
                        { label: Tr.translationChangeLanguage, icon: 0xF18D, children: langs }
                    ]
                    computeAndOpenAnchor()
                }
                AppIconButton {
                    objectName: "translationMenuButton"
                    anchors.fill: parent
                    glyph: 0xF182
                    iconSize: 16
                    tapHandler: () => menu.openMenu()
                }
            }
        }
    }
}
