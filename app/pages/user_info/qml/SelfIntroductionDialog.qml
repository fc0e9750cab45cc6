// "Self Introduction": a user's whole introduction in a scrolling box, with one "Close" button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

QtObject {
    id: launcher
    property string text: ""
    property Component content: Component {
        Flickable {
            objectName: "selfIntroductionText"
            implicitWidth: 320
            implicitHeight: Math.max(144, Math.min(360, body.implicitHeight))
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Text {
                id: body
                width: parent.width
                text: launcher.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text02
            }
        }
    }
    function open(value) {
        text = value
        return DialogHost.showDialogRoute({ title: { title: Tr.uisSelfIntroduction }, child: content,
                                            button: { type: "oneCancel", cancelText: Tr.uisClose } })
    }
}
