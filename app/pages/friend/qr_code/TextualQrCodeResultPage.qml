// A scanned code that is plain text, selectable to copy.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "textualQrCodeResultPage"
    property string content: result.content
    color: Theme.tokens.colors.background01

    TextualQrCodeResult {
        id: result
        Component.onCompleted: {
            for (let p = page.parent; p; p = p.parent)
                if (p.objectName && p.objectName.indexOf("page_") === 0) { pageKey = p.pageKey; return }
        }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }
        contentHeight: textView.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        TextEdit {
            id: textView
            objectName: "textualResultText"
            width: parent.width
            readOnly: true
            selectByMouse: true
            persistentSelection: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            text: page.content
            font { family: Theme.controls.fontFamily; pixelSize: 16 }
            color: Theme.tokens.colors.text01
            selectionColor: Theme.tokens.colors.primary04
        }
    }
}
