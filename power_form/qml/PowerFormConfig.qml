// Process-wide settings of the form package. The application sets globalErrorBuilder at start-up; a builder
// is a Component with an `error` text property.
pragma Singleton
import QtQuick

QtObject {
    property Component globalErrorBuilder: null
}
