// A form field over a list of stops ({label, value}): the title and the current stop's label on one line, a
// slider below. It starts on the stop nearest `startValue`; only a finished drag onto a stop whose value
// differs from that sets the field.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.PowerForm

PowerFormItem {
    id: field
    readonly property var colors: Theme.tokens.colors
    property string title: ""
    property var stops: []
    property int startValue: 0
    // The index shown for startValue; the caller's nearest-stop rule.
    property int startIndex: 0
    readonly property int index: slider.value
    readonly property string label: stops.length > 0 ? stops[Math.max(0, Math.min(stops.length - 1, index))].label : ""

    implicitHeight: column.implicitHeight
    implicitWidth: 360

    Column {
        id: column
        width: field.width
        topPadding: 12
        bottomPadding: 12
        spacing: 8
        Item {
            x: 16
            width: parent.width - 32
            height: Math.max(titleText.implicitHeight, stopText.implicitHeight)
            Text {
                id: titleText
                objectName: "sliderTitle"
                text: field.title
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                color: field.colors.text01
            }
            Text {
                id: stopText
                objectName: "sliderLabel"
                anchors.right: parent.right
                text: field.label
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: field.colors.text03
            }
        }
        T.Slider {
            id: slider
            objectName: "slider"
            x: 16
            width: parent.width - 32
            height: 24
            from: 0
            to: Math.max(0, field.stops.length - 1)
            stepSize: 1
            snapMode: T.Slider.SnapAlways
            value: field.startIndex
            // The value the slider last gave the field; before any, the start. A drag back to the start after
            // another stop gives the field the start again.
            property int lastGiven: field.startValue
            onPressedChanged: {
                if (pressed || field.stops.length === 0) return
                const stop = Math.round(field.stops[Math.round(value)].value)
                if (stop === lastGiven) return
                lastGiven = stop
                field.didChange(stop)
            }
            background: Rectangle {
                x: 0
                y: (slider.height - height) / 2
                width: slider.width
                height: 4
                radius: 2
                color: field.colors.schemesOutlineVariantSubtle
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: field.colors.schemesPrimary
                }
            }
            handle: Rectangle {
                x: slider.visualPosition * (slider.width - width)
                y: (slider.height - height) / 2
                width: 20
                height: 20
                radius: 10
                color: field.colors.schemesSurfaceContainerLowest
                border.width: 2
                border.color: field.colors.schemesPrimary
            }
        }
    }
}
