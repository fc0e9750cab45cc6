// The translation under a sent text message: a spinner while the first one loads, then the translated text and
// its menu (cancel, copy, change language): a context menu on the desktop, an action sheet and a language sheet
// in a phone's browser.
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
    property bool mobileBrowser: FormRules.mobileBrowser
    // The language sheet's tentative choice, while that sheet is open.
    property QtObject sheetChoice: null

    function copyTranslation() {
        if (root.hasText) MessageMenuActions.copyText(root.state_.text, Tr.translationCopied)
    }
    // "Translate Operation": the three entries as an action sheet.
    function showOperations() {
        const result = ChoiceSheets.showActionSheet({
            title: Tr.translationOperation,
            items: [{ label: Tr.translationCancel, icon: 0xF21B, dangerous: true, value: "cancel" },
                    { label: Tr.translationCopy, icon: 0xF1EC, value: "copy" },
                    { label: Tr.translationChangeLanguage, icon: 0xF18D, value: "language" }]
        })
        result.finished.connect(function() {
            if (!result.hasValue) return
            if (result.value === "cancel") MessageMenuActions.untranslate(root.message)
            else if (result.value === "copy") root.copyTranslation()
            else if (result.value === "language") root.showLanguageSheet()
        })
        return result
    }
    // "Change Language": a choice here changes only the sheet's own value; "OK" saves it and translates again.
    function showLanguageSheet() {
        const choice = choiceComponent.createObject(root, { value: MessageMenuActions.channelLang(root.message.channelId),
                                                            message: root.message })
        root.sheetChoice = choice
        const result = DialogHost.showSheet({ child: languageList, title: Tr.translationChangeLanguage,
                                              backgroundColor: Theme.tokens.colors.background02,
                                              sheetOptions: { trailing: languageOk } })
        result.finished.connect(function() {
            if (result.hasValue && result.value === "ok") MessageMenuActions.setTranslationLang(choice.message, choice.value)
            if (root.sheetChoice === choice) root.sheetChoice = null
            choice.destroy()
        })
        return result
    }
    Component {
        id: choiceComponent
        QtObject {
            property string value
            property var message
        }
    }
    Component {
        id: languageList
        RadioGroup {
            objectName: "translationLanguageList"
            width: parent ? parent.width : 360
            groupValue: root.sheetChoice ? root.sheetChoice.value : ""
            changeHandler: (v) => { if (root.sheetChoice) root.sheetChoice.value = v }
            // The group stretches its children; the side margins live inside.
            Item {
                height: languages.height
                Column {
                    id: languages
                    x: 16
                    width: parent.width - 32
                    bottomPadding: 12
                    Repeater {
                        model: MessageMenuActions.languages()
                        RadioListItem {
                            objectName: "translationLanguage_" + modelData.name
                            width: languages.width
                            title: modelData.label
                            value: modelData.name
                        }
                    }
                }
            }
        }
    }
    Component {
        id: languageOk
        AppTextButton {
            id: ok
            objectName: "translationLanguageOk"
            label: Tr.ok
            variant: ButtonStyle.TextVariant.Primary
            pressHandler: () => DialogHost.popRoute(ok, "ok")
        }
    }
    spacing: 0
    visible: shown

    Item {
        objectName: "translationSpinner"
        visible: root.state_.loading
        width: parent ? parent.width : 0
        height: root.state_.loading ? 32 : 0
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
            KvlIcon {
                objectName: "translationSheetButton"
                visible: root.mobileBrowser
                codePoint: 0xF182
                size: 20
                color: Theme.tokens.colors.icon03
                TapHandler { onTapped: root.showOperations() }
            }
            AppContextMenu {
                id: menu
                objectName: "translationMenu"
                visible: !root.mobileBrowser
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
                        { label: Tr.translationCopy, icon: 0xF1EC, onTap: () => root.copyTranslation() },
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
