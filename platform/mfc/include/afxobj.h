// CObject with run-time class information (name, schema, factory), and the exception classes.
#pragma once

#include "afxstr.h"

// Gives classes a static CRuntimeClass record that holds their name, size, schema, factory and
// base, in place of the compiler's own type information. The DECLARE_ macros put the record in a
// class, and the matching IMPLEMENT_ macro in one source file defines it and registers it through
// a static AFX_CLASSINIT. GetRuntimeClass leads from an object to its record, which IsKindOf and
// the lookup by name build on. The exception classes use the same records and add a cause and a
// message.
class CArchive;
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: not serialisable
    // Null for classes made with IMPLEMENT_DYNAMIC, which have no factory.
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    // Starts as null in the IMPLEMENT_ macros; the link is made at registration, so a record
    // belongs in the chain once.
    CRuntimeClass* m_pNextClass; // chain of registered classes

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // Finds a registered class by name; nullptr when there is none.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
};

// Links a class into the registry when its module's static objects are built.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
    // Virtual so that deleting through a CObject pointer, as CException::Delete does, runs the
    // derived destructor.
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    // Named by the same pattern as the macros use, so RUNTIME_CLASS(CObject) works for classes
    // derived directly from it.
    static CRuntimeClass classCObject;

protected:
    // Protected, like the copy operations, so a plain CObject cannot be made or sliced off from
    // outside.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Pastes the name onto "class", so it takes a plain class name; one qualified with a namespace
// does not form a valid member name.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public for whatever follows in the class.
#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// Record and registration are separate objects. The record holds only constants and addresses, so
// it is ready before any AFX_CLASSINIT constructor runs, and the base class may live in another
// source file.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                       \
    CRuntimeClass class_name::class##class_name = {                                                \
        #class_name, static_cast<int>(sizeof(class_name)), wSchema,                                \
        pfnNew,      RUNTIME_CLASS(base_class_name),       nullptr};                               \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                            \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(class_name);                                                          \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The factory is a member, so the default constructor it needs may be protected. The schema 0xFFFF
// keeps the class out of serialisation, which is the one difference from IMPLEMENT_SERIAL.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Exceptions are thrown as pointers to heap objects, as MFC does; the catcher calls Delete().
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    // Valid only for an object made with new, and the pointer must not be used afterwards.
    void Delete() { delete this; }
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 UINT* pnHelpContext = nullptr) const;
    // Not MFC: the message as a string.
    virtual CString GetMessage() const;
    // A message box with the exception's message (nType as for MessageBox, 0 is MB_OK); answers
    // the button pressed. With windows only (the Wine build), and not virtual (partial).
    int ReportError(UINT nType = 0, UINT nMessageID = 0);
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString GetMessage() const override { return u"out of memory"; }
};

// Raised where the user has been told already (a data exchange that refused a value).
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CString GetMessage() const override { return u"operation stopped by the user"; }
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CString GetMessage() const override { return u"operation not supported"; }
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    // The numbers are this class's own: endOfFile is 3 here but 14 in CFileException, so a cause
    // means nothing without its exception class.
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}
    CString GetMessage() const override;

    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    // An lOsError of -1 stands for no system error code given.
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}
    CString GetMessage() const override;
    // Maps a Win32 error code to a cause.
    static int OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// These never return, so a caller needs no return statement after them. Handlers must catch a
// pointer, such as CFileException*, since a reference would not match.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1,
                                        LPCTSTR lpszFileName = nullptr);
