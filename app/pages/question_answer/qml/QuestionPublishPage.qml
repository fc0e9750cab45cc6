// The question editor: a title (Publish from six characters), the text with mentions, up to nine images or one
// video. Opened by the ask button or to edit a question; the page pops itself when the editor is done.
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.QuestionAnswer

Item {
    id: page
    objectName: "questionPublishPage"
    readonly property alias editor: editor
    readonly property alias frame: frame
    readonly property alias prompt: prompt
    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight

    QuestionPublishEditor {
        id: editor
        onCloseRequested: (published) => DialogHost.popRoute(page, published ? true : null)
        onDraftDialogRequested: prompt.ask()
    }
    PublishKeepPrompt { id: prompt; editor: editor }
    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { editor.pageKey = p.pageKey; return }
    }

    PublishEditorFrame {
        id: frame
        anchors.fill: parent
        editor: editor
        dialogTitle: Tr.qaQuestionTitle
        mobileTitle: Tr.qaQuestionTitle
        hint: Tr.qaContentHint
        gapAfterSingle: true
        onEdited: (markup) => editor.setContent(markup)
        // The title wraps over one to five lines; Return ends it instead of breaking the line.
        header: Rectangle {
            height: Math.max(44, Math.min(titleField.implicitHeight, titleField.topPadding + titleField.bottomPadding
                                          + 5 * titleMetrics.height))
            radius: 8
            color: titleHover.hovered ? Theme.tokens.colors.fill04 : Theme.tokens.colors.fill03
            border.width: 1
            border.color: titleField.activeFocus ? Theme.tokens.colors.primary03 : Theme.tokens.colors.border01
            clip: true
            HoverHandler { id: titleHover }
            FontMetrics { id: titleMetrics; font: titleField.font }
            TextArea {
                id: titleField
                objectName: "questionTitleInput"
                anchors.fill: parent
                leftPadding: 12
                rightPadding: 12
                topPadding: 10
                bottomPadding: 10
                background: null
                wrapMode: TextEdit.Wrap
                placeholderText: Tr.qaTitleHint
                placeholderTextColor: Theme.tokens.colors.text04
                color: Theme.tokens.colors.text01
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.Medium
                text: editor.title
                onTextChanged: if (text !== editor.title) editor.title = text
                Keys.onReturnPressed: (event) => event.accepted = true
                Keys.onEnterPressed: (event) => event.accepted = true
                Component.onCompleted: Qt.callLater(forceActiveFocus)
            }
        }
    }
}
