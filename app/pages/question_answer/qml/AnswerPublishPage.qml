// The answer editor: the question's title over the text with mentions and up to nine images. The draft of the
// question in this channel comes back when the page opens; the page pops itself when the editor is done.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.QuestionAnswer

Item {
    id: page
    objectName: "answerPublishPage"
    readonly property alias editor: editor
    readonly property Item frame: frameLoader.item
    readonly property alias prompt: prompt
    implicitWidth: frame ? frame.implicitWidth : 820
    implicitHeight: frame ? frame.implicitHeight : 400

    AnswerPublishEditor {
        id: editor
        onCloseRequested: (published) => DialogHost.popRoute(page, published ? true : null)
        onDraftDialogRequested: prompt.ask()
    }
    PublishKeepPrompt { id: prompt; editor: editor }
    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { editor.pageKey = p.pageKey; return }
    }

    // The field is made once the draft has been read, so that it starts from the draft.
    Loader {
        id: frameLoader
        anchors.fill: parent
        active: editor.ready
        sourceComponent: PublishEditorFrame {
            editor: page.editor
            dialogTitle: Tr.qaAnswer
            mobileTitle: Tr.qaWriteAnswer
            hint: DialogHost.mobileBrowser ? Tr.qaAnswerHint : Tr.qaContentHint
            onEdited: (markup, plain) => page.editor.setContent(markup, plain)
            header: Text {
                objectName: "answerQuestionTitle"
                text: page.editor.questionTitle
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.tokens.colors.text01
            }
        }
    }
}
