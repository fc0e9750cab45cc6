// The soft colour haze a few dialog-like pages put behind their content: three tilted ellipses, blurred as one
// layer, 300 wide, scaled to the available width from the top centre and clipped to rounded corners.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: root
    objectName: "dialogBackground"
    readonly property real naturalWidth: 300
    readonly property real radius: 12
    readonly property real scaleFactor: width / naturalWidth

    component Haze: Rectangle {
        id: ellipse
        property real ellipseWidth
        property real ellipseHeight
        property real dx
        property real dy
        width: ellipseWidth
        height: ellipseWidth
        radius: ellipseWidth / 2
        opacity: 0.3
        // Squash a circle into the ellipse, tilt it 45 degrees about its top-left corner, then move it.
        transform: [
            Scale { yScale: ellipse.ellipseHeight / ellipse.ellipseWidth },
            Rotation { angle: 45 },
            Translate { x: ellipse.dx - 74; y: ellipse.dy - 150 }
        ]
    }

    Item {
        id: haze
        width: root.naturalWidth
        height: root.naturalWidth
        visible: false
        Haze { objectName: "hazeYellow"; color: "#FFED62"; ellipseWidth: 232.02; ellipseHeight: 131.21; dx: 251; dy: 40 }
        Haze { objectName: "hazeGreen"; color: "#1EFF9E"; ellipseWidth: 224.07; ellipseHeight: 149.12; dx: 112; dy: 1 }
        Haze { objectName: "hazeCyan"; color: "#20D2FF"; ellipseWidth: 157.85; ellipseHeight: 66.57; dx: 48; dy: 98 }
    }

    // One blur over the whole stack; the effect's kernel is far narrower than the wide sigma the look asks for,
    // so it runs at its largest kernel.
    GaussianBlur {
        id: blur
        visible: false
        width: root.naturalWidth
        height: root.naturalWidth
        source: haze
        radius: 60
        samples: 121
        deviation: 40
        transparentBorder: false
    }

    Item {
        id: scaled
        anchors.fill: parent
        visible: false
        ShaderEffectSource {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0
            width: root.naturalWidth * root.scaleFactor
            height: root.naturalWidth * root.scaleFactor
            sourceItem: blur
        }
    }

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: scaled
        maskSource: mask
    }
}
