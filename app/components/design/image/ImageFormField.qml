// A picture field of the enclosing form: a dotted frame with the add glyph while empty, else the picked
// picture; a click picks and crops a square picture and makes it the value. A cancelled pick keeps the value.
import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

PowerFormItem {
    id: field
    property size size: Qt.size(200, 200)
    property real radius: 100

    readonly property var resource: FormResource.of(value)
    readonly property bool hasImage: resource !== undefined && !resource.isNone

    implicitWidth: size.width
    implicitHeight: button.height
    width: implicitWidth

    T.AbstractButton {
        id: button
        objectName: "imageButton"
        width: field.size.width
        height: field.size.height
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        onClicked: ImagePickerExtension.pickAndCropFile(1.0, function(file) {
            if (file)
                field.didChange(FormResource.local(file))
        })
        HoverHandler { cursorShape: Qt.PointingHandCursor }

        background: FormImageButtonStyle {
            id: style
            objectName: "imageStyle"
            background: Theme.tokens.colors.schemesSurfaceContainerLowest
            hasImage: field.hasImage
            iconSize: 28
            radius: field.radius
            hovered: button.hovered
            pressed: button.pressed
            focused: button.visualFocus

            Rectangle {
                objectName: "pictureBackground"
                anchors.fill: parent
                // An existing address shows like a picked file (no screen gives the field one today).
                visible: field.hasImage
                radius: field.radius
                color: Theme.tokens.colors.background02
                FormImage {
                    anchors.fill: parent
                    image: field.value
                    radius: field.radius
                }
            }
            Shape {
                id: frame
                objectName: "dottedFrame"
                anchors.fill: parent
                visible: !field.hasImage
                readonly property real r: Math.min(field.radius, width / 2, height / 2)
                ShapePath {
                    strokeWidth: 2
                    strokeColor: Theme.tokens.colors.border02
                    fillColor: "transparent"
                    strokeStyle: ShapePath.DashLine
                    // In stroke widths: 7 long, 7 apart.
                    dashPattern: [3.5, 3.5]
                    capStyle: ShapePath.FlatCap
                    startX: frame.r; startY: 0
                    PathLine { x: frame.width - frame.r; y: 0 }
                    PathArc { x: frame.width; y: frame.r; radiusX: frame.r; radiusY: frame.r }
                    PathLine { x: frame.width; y: frame.height - frame.r }
                    PathArc { x: frame.width - frame.r; y: frame.height; radiusX: frame.r; radiusY: frame.r }
                    PathLine { x: frame.r; y: frame.height }
                    PathArc { x: 0; y: frame.height - frame.r; radiusX: frame.r; radiusY: frame.r }
                    PathLine { x: 0; y: frame.r }
                    PathArc { x: frame.r; y: 0; radiusX: frame.r; radiusY: frame.r }
                }
            }
        }
        contentItem: Item {}
    }
}
