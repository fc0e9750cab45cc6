// The standard frame of a desktop settings page: its heading and content in a column 764 wide, 32 from the
// sides and 20 from the top, inside the page's own scroll view, which shows no bar (the dialog draws one).
import QtQuick
import Korvella.Design

Flickable {
    id: frame
    property string heading: ""
    // Space between the heading and the content.
    property real headingGap: 32
    default property alias content: column.data
    contentWidth: width
    contentHeight: body.implicitHeight + 40
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    // The dialog's scrollbar turns the page; the page's own wheel handling would move it twice.
    interactive: false

    Column {
        id: body
        x: Math.max(32, (frame.width - 764) / 2)
        y: 20
        width: Math.min(764, frame.width - 64)
        spacing: frame.headingGap
        Text {
            objectName: "settingsHeading"
            visible: frame.heading !== ""
            text: frame.heading
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Column {
            id: column
            width: parent.width
            spacing: 16
        }
    }
}
