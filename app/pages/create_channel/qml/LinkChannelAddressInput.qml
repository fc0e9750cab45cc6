// The address editor: "URL Address" or "Mini Program", and the address as a web address; each change reports
// the address to store through `editor` (a LinkChannelEditLink).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm

Column {
    id: input
    property var editor: null
    property string title: ""
    spacing: 8

    Text {
        visible: input.title.length > 0
        text: input.title
        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
        color: Theme.tokens.colors.text02
    }
    CustomTabBar {
        objectName: "linkTypeTabs"
        width: parent.width
        tabs: [Tr.cmgUrlAddress, Tr.cmgMiniProgram]
        currentIndex: input.editor ? input.editor.linkType : 0
        onTap: (index) => { if (input.editor) input.editor.linkType = index }
    }
    // The field is a form item; its form only holds it.
    PowerForm {
        width: parent.width
        height: field.implicitHeight
        initValue: ({ link: input.editor ? input.editor.shownText : "" })
    MultilineInputField {
        id: field
        objectName: "linkAddressField"
        name: "link"
        width: parent.width
        hintText: Tr.cmgUrlHint
        minLines: 3
        maxLines: 100
        initialValue: input.editor ? input.editor.shownText : ""
        onChanged: (text) => { if (input.editor) input.editor.setText(text) }
    }
    }
    Text {
        objectName: "miniProgramTip"
        visible: input.editor && input.editor.linkType === 1
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.cmgMiniProgramTip
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
}
