// The product-name lettering: the word and the mark, both 18 high.
import QtQuick

Row {
    spacing: 2
    Image {
        source: "assets/svg/Korvella.svg"
        height: 18
        sourceSize.height: 18
        fillMode: Image.PreserveAspectFit
    }
    Image {
        source: "assets/svg/korvella_mark.svg"
        width: 18; height: 18
        sourceSize: Qt.size(18, 18)
    }
}
